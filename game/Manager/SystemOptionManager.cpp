/*
 * Keeps the player's switches and language in three places at once: the SystemOption object in
 * memory, the stored preferences, and the audio and haptics services that act on them. Initialize
 * has to run before an option is read or set, since it builds the key map and the SystemOption
 * object. It then sends each stored value through SetSystemOption, the same path a later change
 * takes. A language is accepted only if the text table can serve it.
 */
#include "game/Manager/SystemOptionManager.h"

#include <stdexcept>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/Constants.h"
#include "game/Data/LanguageSource.h"
#include "game/Data/SheetContainer.h"
#include "game/Manager/DataManager.h"
#include "game/Utils/SystemUtil.h"

namespace game {

namespace {
// Whether the text table has a column that serves this language (the table's own rule).
bool HasTextColumn(ELanguage language) {
    // An empty row is enough for the probe: only whether the call throws counts, and the text it
    // returns is discarded.
    try {
        (void)LocalizationRow{}.GetStringByLanguage(language);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}
}  // namespace

bool SystemOption::GetSystemOption(ESystemOption inSystemOption) const {
    switch (inSystemOption) {
        case ESystemOption::BGM: return IsBGMEnabled;
        case ESystemOption::SFX: return IsSFXEnabled;
        case ESystemOption::HAPTIC: return IsHapticEnabled;
        case ESystemOption::HINT: return IsHintEnabled;
    }
    // Reached only by a value outside the four cases, such as a cast integer.
    throw std::invalid_argument("unexpected ESystemOption value " +
                                std::to_string(static_cast<int>(inSystemOption)));
}

void SystemOption::SetSystemOption(ESystemOption inSystemOption, bool inEnabled) {
    switch (inSystemOption) {
        case ESystemOption::BGM: IsBGMEnabled = inEnabled; return;
        case ESystemOption::SFX: IsSFXEnabled = inEnabled; return;
        case ESystemOption::HAPTIC: IsHapticEnabled = inEnabled; return;
        case ESystemOption::HINT: IsHintEnabled = inEnabled; return;
    }
    throw std::out_of_range("inSystemOption");
}

void SystemOptionManager::OnCreate() {
    // A duplicate stops here, so only the registered instance installs the language source.
    if (!OnCreateSingleton()) return;
    // The text table asks the run's language here.
    SetLanguageSource([] {
        // The instance is looked up at every call instead of captured, so the callback holds no
        // pointer that could outlive the manager.
        SystemOptionManager* m = SystemOptionManager::TryGetInstance();
        return m ? m->GetLanguage() : ELanguage::None;
    });
}

void SystemOptionManager::Initialize() {
    // The keys and the SystemOption object must both exist before the loop below, because
    // SetSystemOption uses both. Clearing first lets a repeated call rebuild the map.
    mPlayerPrefsKeyDic.clear();
    mPlayerPrefsKeyDic.emplace(ESystemOption::BGM, std::string(PlayerPrefsKey::IS_BGM_ENABLED));
    mPlayerPrefsKeyDic.emplace(ESystemOption::SFX, std::string(PlayerPrefsKey::IS_SFX_ENABLED));
    mPlayerPrefsKeyDic.emplace(ESystemOption::HAPTIC, std::string(PlayerPrefsKey::IS_HAPTIC_ENABLED));
    mPlayerPrefsKeyDic.emplace(ESystemOption::HINT, std::string(PlayerPrefsKey::IS_HINT_ENABLED));
    mSystemOption = std::make_unique<SystemOption>();

    engine::Preferences& prefs = engine::Engine::Current().GetPlatform().Prefs();
    // Every option is stored back at start-up; what that changes reaches the file in one
    // write, and a start that changes nothing writes nothing.
    engine::Preferences::Batch oneWrite(prefs);
    // A missing key reads as 1, so options start switched on. Only exactly 1 counts as on: a
    // stored 2 becomes off and is written back as 0. Going through SetSystemOption also brings the
    // mute and haptics state in line with the stored values.
    for (ESystemOption option : {ESystemOption::BGM, ESystemOption::SFX, ESystemOption::HAPTIC, ESystemOption::HINT})
        SetSystemOption(option, prefs.GetInt(GetSystemOptionKey(option), 1) == 1);

    const std::string languageKey(PlayerPrefsKey::LANGUAGE);
    int stored = prefs.GetInt(languageKey, 0);
    // A stored language without a text column (anything but KOR, ENG and PT_BR) would make
    // every text look-up fail: treat it as unset and take the device language again.
    if (!HasTextColumn(static_cast<ELanguage>(stored))) {
        ELanguage device = SystemUtil::GetSupportLanguage(engine::Engine::Current().GetPlatform().Language());
        mSystemOption->Language = device;
        // Once stored, a language with texts wins at later starts, so a change of the device
        // language no longer has an effect.
        prefs.SetInt(languageKey, static_cast<int>(device));
    } else {
        mSystemOption->Language = static_cast<ELanguage>(stored);
    }
}

std::string SystemOptionManager::GetSystemOptionKey(ESystemOption inSystemOption) const {
    // Throws std::out_of_range when the key map has no entry, as before Initialize.
    return mPlayerPrefsKeyDic.at(inSystemOption);
}

void SystemOptionManager::SetSystemOption(ESystemOption inSystemOption, bool inEnable) {
    // Comes first because it throws on an unknown option, before the preferences or a service are
    // touched.
    mSystemOption->SetSystemOption(inSystemOption, inEnable);
    engine::Engine::Current().GetPlatform().Prefs().SetInt(GetSystemOptionKey(inSystemOption), inEnable ? 1 : 0);
    switch (inSystemOption) {
        case ESystemOption::HAPTIC: engine::Haptics::Get().SetEnabled(inEnable); break;
        // Sound effects are muted through their bus and music through its own switch, so either
        // can be off while the other plays.
        case ESystemOption::SFX:
            if (inEnable) engine::AudioManager::Get().UnmuteBus("DEFAULT");
            else engine::AudioManager::Get().MuteBus("DEFAULT");
            break;
        case ESystemOption::BGM:
            if (inEnable) engine::AudioManager::Get().UnmuteMusic();
            else engine::AudioManager::Get().MuteMusic();
            break;
        // Hints have no service to switch; the flag only waits to be read through GetSystemOption.
        case ESystemOption::HINT: break;
    }
}

bool SystemOptionManager::GetSystemOption(ESystemOption inSystemOption) const {
    return mSystemOption->GetSystemOption(inSystemOption);
}

ELanguage SystemOptionManager::GetLanguage() const {
    // Before Initialize there is no SystemOption object, and the text table's language callback
    // gets None instead of a null dereference.
    return mSystemOption ? mSystemOption->Language : ELanguage::None;
}

void SystemOptionManager::ChangeLanguage(ELanguage language) {
    if (language == ELanguage::None || language == GetLanguage()) return;
    if (!HasTextColumn(language)) {
        // Every later text look-up would fail: the current language stays.
        engine::Log::Warning("ChangeLanguage: no texts for language " + std::to_string(static_cast<int>(language)) +
                             "; the language stays as it is");
        return;
    }
    DataManager* data = DataManager::TryGetInstance();
    // Without a data manager or a loaded text table there is no cache to clear, and the language
    // change still goes through.
    if (data && data->Localization()) data->Localization()->ClearCache();
    mSystemOption->Language = language;
    engine::Engine::Current().GetPlatform().Prefs().SetInt(std::string(PlayerPrefsKey::LANGUAGE), static_cast<int>(language));
}

// Mutes the whole mixer without touching the stored options, so the BGM and SFX choices stay as
// the player set them.
void SystemOptionManager::SetSoundMute(bool inIsMute) { engine::AudioManager::Get().SetMixerMuted(inIsMute); }

ENGINE_COMPONENT(SystemOptionManager, "SystemOptionManager") {}

}  // namespace game
