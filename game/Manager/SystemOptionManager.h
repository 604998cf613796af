#pragma once
// The device options (music, sound effects, vibration, hints) and the text language, kept in
// the stored preferences and applied to the audio manager and the haptics.
#include <map>
#include <memory>
#include <string>

#include "game/Enums.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class SystemOption {
public:
    ELanguage Language = ELanguage::None;
    bool IsHapticEnabled = true;
    bool IsBGMEnabled = true;
    bool IsSFXEnabled = true;
    bool IsHintEnabled = true;

    // Throws std::invalid_argument for a value outside the four options.
    bool GetSystemOption(ESystemOption inSystemOption) const;
    // Throws std::out_of_range("inSystemOption") for a value outside the four options.
    void SetSystemOption(ESystemOption inSystemOption, bool inEnabled);
    void Prinf() const {}
};

class SystemOptionManager : public PersistentSingleton<SystemOptionManager> {
public:
    std::unique_ptr<SystemOption> mSystemOption;
    std::map<ESystemOption, std::string> mPlayerPrefsKeyDic;

    // Loads and applies every option and the language; once per run.
    void Initialize();
    void SetSystemOption(ESystemOption inSystemOption, bool inEnable);
    bool GetSystemOption(ESystemOption inSystemOption) const;
    std::string GetSystemOptionKey(ESystemOption inSystemOption) const;
    ELanguage GetLanguage() const;
    void ChangeLanguage(ELanguage language);
    // The audio manager's global mute while a full-screen advertisement shows.
    void SetSoundMute(bool inIsMute);

protected:
    void OnCreate() override;
};

}  // namespace game
