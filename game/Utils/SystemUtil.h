#pragma once
// System hooks.
#include <string_view>

namespace game {

class SystemUtil {
public:
    // A sound hook kept for screens that name a sound; it plays nothing.
    static void PlaySound(std::string_view key);
};

}  // namespace game
