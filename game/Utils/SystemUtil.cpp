#include "game/Utils/SystemUtil.h"

namespace game {

void SystemUtil::PlaySound(std::string_view /*key*/) {}

}  // namespace game
