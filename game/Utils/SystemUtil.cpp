/*
 * Stateless helpers: the sound call ignores its key, and a device language without its own case
 * falls back to ENG.
 */
#include "game/Utils/SystemUtil.h"

namespace game {

void SystemUtil::PlaySound(std::string_view /*key*/) {}

}  // namespace game

namespace game {
ELanguage SystemUtil::GetSupportLanguage(engine::SystemLanguage deviceLanguage) {
    switch (deviceLanguage) {
        case engine::SystemLanguage::Korean: return ELanguage::KOR;
        case engine::SystemLanguage::Portuguese: return ELanguage::PT_BR;
        default: return ELanguage::ENG;
    }
}
}  // namespace game
