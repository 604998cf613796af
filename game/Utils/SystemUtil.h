#pragma once
#include "engine/platform/Platform.h"
#include "game/Enums.h"
// System hooks.
#include <string_view>

namespace game {

class SystemUtil {
public:
    // A sound hook kept for screens that name a sound; it plays nothing.
    static void PlaySound(std::string_view key);
    // The text language for a device language: Korean gives KOR, Portuguese PT_BR, any other
    // ENG.
    static ELanguage GetSupportLanguage(engine::SystemLanguage deviceLanguage);
};

}  // namespace game
