#pragma once
// The consent prompt. For now the consent step finishes at once.
#include "engine/async/Task.h"

namespace game {

class GDPRController {
public:
    engine::Task<> Initialize() { co_return; }
    // The privacy choices form; for now it ends at once.
    engine::Task<> ChangeGDPR() { co_return; }
};

}  // namespace game
