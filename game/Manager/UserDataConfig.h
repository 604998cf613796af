#pragma once
// Configuration of the profile's save file. The password is the same on every installation
// and is set when the game is built (PILEPLATE_SAVE_PASSWORD); it is handed only to the
// enciphered-file layer and is never printed or logged.
#include <string>

namespace game {

class UserDataConfig {
public:
    // The configured password: 16 letters and digits.
    static std::string SavePassword();
};

}  // namespace game
