// Stored options applied to audio and haptics, the language chosen at start-up, and texts per
// language.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/audio/AudioManager.h"
#include "engine/platform/Files.h"
#include "engine/haptics/Haptics.h"
#include "game/Manager/HapticManager.h"
#include "game/Manager/SystemOptionManager.h"
#include "game/UI/Common/Localization.h"
#include "game/Utils/Utils.h"

using namespace game;

namespace {
// Starts SystemOptionManager on a test world with chosen stored preferences, then checks what
// reaches audio, haptics and texts and what is written back. Prefs() looks up the current engine,
// so it needs a live world, and the reference must not outlive that world. Stored values have to
// be set before Initialize, which reads them. The Texts tests play the whole game world instead,
// because text lookup needs the loaded content.
engine::Preferences& Prefs() { return engine::Engine::Current().GetPlatform().Prefs(); }
}  // namespace

TEST(SystemOptions, StoredValuesAreAppliedAndWrittenBack) {
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        bool sfxAudible, musicMuted, haptics;
        // Names just the keys to check; a case says nothing about the others.
        std::map<std::string, int> written;
    };
    const Case cases[] = {
        {"first launch", {}, true, false, true, {{"IsBGMEnabled", 1}, {"IsSFXEnabled", 1}, {"IsHapticEnabled", 1}, {"IsHintEnabled", 1}}},
        {"sfx off", {{"IsSFXEnabled", 0}}, false, false, true, {{"IsSFXEnabled", 0}}},
        {"2 reads as off", {{"IsSFXEnabled", 2}, {"IsBGMEnabled", 2}}, false, true, true, {{"IsSFXEnabled", 0}, {"IsBGMEnabled", 0}}},
        {"haptics off", {{"IsHapticEnabled", 0}}, true, false, false, {{"IsHapticEnabled", 0}}},
    };
    for (const Case& c : cases) {
        // One world per case: the "first launch" expectations hold only if no preferences carry
        // over from another case.
        engine::testing::TestWorld world;
        for (auto& [k, v] : c.stored) Prefs().SetInt(k, v);
        SystemOptionManager::Instance()->Initialize();
        EXPECT_EQ(engine::AudioManager::Get().IsBusAudible("DEFAULT"), c.sfxAudible) << c.name;
        EXPECT_EQ(engine::AudioManager::Get().IsMusicMuted(), c.musicMuted) << c.name;
        EXPECT_EQ(engine::Haptics::Get().IsEnabled(), c.haptics) << c.name;
        // The default of -1 tells a key that was never written from one stored as 0.
        for (auto& [k, v] : c.written) EXPECT_EQ(Prefs().GetInt(k, -1), v) << c.name << " " << k;
    }
}

// The start-up stores every option back, in one write at most: none when the stored values
// are already what it would write. Writes and syncs are counted through the file layer's hook.
TEST(SystemOptions, StartUpWritesThePreferencesOnceAtMostAndNotAtAllWhenNothingChanged) {
    struct Case {
        const char* name;
        std::map<std::string, int> stored;
        int writes;
    };
    // The complete set in the form the start-up writes it. The cases below differ from it by one
    // entry or lack it altogether, and any difference must cost exactly one write.
    const std::map<std::string, int> asWritten = {
        {"IsBGMEnabled", 1}, {"IsSFXEnabled", 0}, {"IsHapticEnabled", 1}, {"IsHintEnabled", 1}, {"Language", 2}};
    std::map<std::string, int> twoForOff = asWritten;
    twoForOff["IsSFXEnabled"] = 2;
    std::map<std::string, int> noLanguage = asWritten;
    noLanguage.erase("Language");
    const Case cases[] = {
        {"first launch", {}, 1},
        {"every value as the start writes it", asWritten, 0},
        {"a 2 rewritten as 0", twoForOff, 1},
        {"no language yet", noLanguage, 1},
    };
    for (const Case& c : cases) {
        engine::testing::TestWorld world;
        // With an English device a missing language resolves to 2, the number in asWritten;
        // another device language would break the comparison in the "no language yet" case.
        world.GetEngine().GetPlatform().SetLanguage(engine::SystemLanguage::English);
        // Filled in before the hook is installed, so that writes made by the setup are not
        // counted.
        for (auto& [k, v] : c.stored) Prefs().SetInt(k, v);
        const std::filesystem::path file = Prefs().File();
        int writes = 0, syncs = 0;
        // Returns 0 at each step, which lets the file work go on while it counts. A created
        // temporary file stands for one write, and each write syncs twice, the file and its
        // folder, hence 2 * c.writes below.
        engine::SetFileFaultHook([&](engine::FileStep s, const std::filesystem::path& p) {
            if (p != file) return 0;
            if (s == engine::FileStep::CreateTemp) ++writes;
            if (s == engine::FileStep::SyncTemp || s == engine::FileStep::SyncFolder) ++syncs;
            return 0;
        });
        SystemOptionManager::Instance()->Initialize();
        // The hook holds references to this iteration's locals, so it has to be removed before
        // they go out of scope.
        engine::SetFileFaultHook({});
        EXPECT_EQ(writes, c.writes) << c.name;
        EXPECT_EQ(syncs, 2 * c.writes) << c.name;
        // A second Preferences object reads the file again, which proves that the values are on
        // disk and not just in memory.
        engine::Preferences stored(file);
        // On the first launch sound effects are stored as 1, not the 0 of asWritten, so that key
        // is compared only where the case stored it.
        for (auto& [k, v] : asWritten)
            if (k != "IsSFXEnabled" || c.stored.count(k)) EXPECT_EQ(stored.GetInt(k, -1), v) << c.name << " " << k;
    }
}

TEST(SystemOptions, TogglesApplyAtOnceAndTheAdMuteIsSeparate) {
    engine::testing::TestWorld world;
    auto* options = SystemOptionManager::Instance();
    options->Initialize();
    engine::AudioManager::Get().PlayMusic("Lobby");
    // The switch must act and be stored within the call itself; no frame runs before the checks.
    options->SetSystemOption(ESystemOption::BGM, false);
    EXPECT_TRUE(engine::AudioManager::Get().IsMusicMuted());
    EXPECT_EQ(Prefs().GetInt("IsBGMEnabled", -1), 0);
    options->SetSoundMute(true);   // a full-screen ad opens
    // Ending the ad's mute must not lift the mute of the music option, or closing an ad would
    // bring back music the player turned off. Sound effects were never switched off, so their bus
    // has to be audible again.
    options->SetSoundMute(false);  // and closes: the music option stays off
    EXPECT_TRUE(engine::AudioManager::Get().IsMusicMuted());
    EXPECT_TRUE(engine::AudioManager::Get().IsBusAudible("DEFAULT"));
    options->SetSystemOption(ESystemOption::HINT, false);
    EXPECT_FALSE(options->GetSystemOption(ESystemOption::HINT));
    EXPECT_EQ(Prefs().GetInt("IsHintEnabled", -1), 0);
    options->SetSystemOption(ESystemOption::HAPTIC, false);
    // The clip is registered by hand, because no game content is loaded in this world.
    HapticManager::Instance()->hapticClips.push_back({"Beep1", {{0.05f, 1.0f}}});
    HapticManager::Instance()->PlayHapticClip("Beep1");
    // A request is recorded even while haptics are off. The size is asserted because the next
    // check indexes the first entry.
    ASSERT_EQ(engine::Haptics::Get().History().size(), 1u);
    EXPECT_FALSE(engine::Haptics::Get().History()[0].played);  // asked for, but the switch is off
}

TEST(SystemOptions, LanguageFromTheDeviceUnlessAUsableOneIsStored) {
    struct Case {
        const char* name;
        engine::SystemLanguage device;
        int stored;  // -1: none
        ELanguage expected;
        int written;
    };
    // Languages are stored by number: 1 is KOR, 2 is ENG and 5 is PT_BR. An unusable number is not
    // just ignored but replaced by the device's choice, so a stored 77 on an English device ends
    // as 2.
    const Case cases[] = {
        {"korean device", engine::SystemLanguage::Korean, -1, ELanguage::KOR, 1},
        {"portuguese device", engine::SystemLanguage::Portuguese, -1, ELanguage::PT_BR, 5},
        {"other device", engine::SystemLanguage::Japanese, -1, ELanguage::ENG, 2},
        {"stored english", engine::SystemLanguage::Korean, 2, ELanguage::ENG, 2},
        {"stored 0 is unset", engine::SystemLanguage::Portuguese, 0, ELanguage::PT_BR, 5},
        // A stored language without a text column would make every text fail: taken as unset.
        {"stored japanese", engine::SystemLanguage::Korean, 4, ELanguage::KOR, 1},
        {"stored garbage", engine::SystemLanguage::English, 77, ELanguage::ENG, 2},
    };
    for (const Case& c : cases) {
        engine::testing::TestWorld world;
        world.GetEngine().GetPlatform().SetLanguage(c.device);
        // 0 is stored like any other number, while -1 leaves the key out, so "unset" is covered in
        // both forms.
        if (c.stored >= 0) Prefs().SetInt("Language", c.stored);
        SystemOptionManager::Instance()->Initialize();
        EXPECT_EQ(SystemOptionManager::Instance()->GetLanguage(), c.expected) << c.name;
        EXPECT_EQ(Prefs().GetInt("Language", -1), c.written) << c.name;
    }
}

TEST(Texts, EachLanguageReadsItsColumnAndChangesClearTheCache) {
    // The rows must be in the file before the start scene loads, so they are added in the
    // fixture's edit step.
    apptest::GameWorld game([](const std::filesystem::path& content) {
        auto loc = apptest::ReadJson(content / "json/Localization.json");
        loc.push_back({{"Id", "Test_Three"}, {"KOR", "korean"}, {"ENG", "english"}, {"PT_BR", "portugues"}});
        loc.push_back({{"Id", "Test_OnlyEnglish"}, {"KOR", ""}, {"ENG", "only english"}, {"PT_BR", ""}});
        apptest::WriteJson(content / "json/Localization.json", loc);
    });
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* options = SystemOptionManager::Instance();
    options->ChangeLanguage(ELanguage::KOR);
    EXPECT_EQ(Utils::ToLocalization("Test_Three"), "english");  // Korean devices read English
    options->ChangeLanguage(ELanguage::PT_BR);
    EXPECT_EQ(Utils::ToLocalization("Test_Three"), "portugues");
    // An empty cell stays empty and does not fall back to the English column.
    EXPECT_EQ(Utils::ToLocalization("Test_OnlyEnglish"), "");
    EXPECT_EQ(Utils::ToLocalization("No_Such_Key"), "");
    // Languages without a text column are refused: the current one stays, texts keep working.
    for (ELanguage refused : {ELanguage::CN, ELanguage::JP, static_cast<ELanguage>(77)}) {
        options->ChangeLanguage(refused);
        EXPECT_EQ(options->GetLanguage(), ELanguage::PT_BR);
        // 5 is PT_BR as stored: a refused change must not reach the preferences either.
        EXPECT_EQ(Prefs().GetInt("Language", -1), 5);
        EXPECT_EQ(Utils::ToLocalization("Test_Three"), "portugues");
    }
    // The same key was last read in Portuguese, so a cached text that survived the change would
    // show up here.
    options->ChangeLanguage(ELanguage::ENG);
    EXPECT_EQ(Utils::ToLocalization("Test_Three"), "english");
    // The title is passed in as an argument and must stand at offset 8, right after "To play "; a
    // text without it would give npos.
    EXPECT_EQ(Utils::ToLocalization("UI_TermsOfService_Desc", {Utils::ToLocalization("App_Title")}).find("Pile & Plate"),
              std::string("To play ").size());
}

TEST(Texts, TheWidgetKeepsItsTextWithoutAKey) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* o = engine::GameObject::Create("Label");
    auto* text = o->AddComponent<engine::Text>();
    text->SetText("as authored");
    auto* widget = o->AddComponent<Localization>();
    // Looking up an unknown key gives an empty text, which the widget must not copy over the
    // authored one.
    widget->Localize("No_Such_Key");
    EXPECT_EQ(text->GetText(), "as authored");
    widget->Localize("Common_Play");
    EXPECT_EQ(text->GetText(), "Play");
}
