#include "game/Manager/UserDataConfig.h"

#include <string_view>

// The build may give its own password; this is the one default, kept only here.
#ifndef PILEPLATE_SAVE_PASSWORD
#define PILEPLATE_SAVE_PASSWORD "Pp7kQ2mZ9xL4vR8s"
#endif

namespace game {
namespace {
constexpr std::string_view kSavePassword = PILEPLATE_SAVE_PASSWORD;

constexpr bool IsLettersAndDigits(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}
static_assert(kSavePassword.size() == 16 && IsLettersAndDigits(kSavePassword),
              "the save password is 16 letters and digits");
}  // namespace

std::string UserDataConfig::SavePassword() { return std::string(kSavePassword); }

}  // namespace game
