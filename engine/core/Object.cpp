/*
 * Numbers objects from 1 upward and marks the shared life token dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextInstanceId++) {}
Object::~Object() { life_->alive = false; }

}  // namespace engine
