// The settings popup: inverted option toggles that store and apply their option, and the two
// web-page buttons.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/audio/AudioManager.h"
#include "game/Constants.h"
#include "game/Manager/SystemOptionManager.h"
#include "game/UI/OutGame/UISettingPopup.h"

using namespace game;

namespace {
// Opens the settings popup in a running game and works its widgets as a player would. Each test
// loads the content, pushes UI_Setting_Popup through UIManager and then reads the effects where
// they land: the stored prefs, the audio manager, the list of opened URLs or the fake review
// service. Toggle finds an option's row by its object name, so "BGM" looks for "Option_BGM", and
// gives null when the row is absent.
UISystemOption* Toggle(ManagedUIBase* popup, const char* option) {
    engine::Transform* t = popup->GetTransform().FindDeep(std::string("Option_") + option);
    return t ? t->Owner().GetComponent<UISystemOption>() : nullptr;
}
}  // namespace

TEST(SettingPopup, TogglesShowTheOptionInvertedAndSwitchIt) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto& prefs = engine::Engine::Current().GetPlatform().Prefs();
    // Stored before Initialize and before the popup opens, so the HINT toggle has an off option to
    // show. BGM is not written here and is expected to start on.
    prefs.SetInt("IsHintEnabled", 0);
    SystemOptionManager::Instance()->Initialize();  // as start-up does; hints are off
    auto* ui = UIManager::Instance();
    ui->RequestPushUI("UI_Setting_Popup");
    auto* popup = ui->GetUI<UISettingPopup>("UI_Setting_Popup");
    ASSERT_NE(popup, nullptr);
    auto* music = Toggle(popup, "BGM");
    auto* hint = Toggle(popup, "HINT");
    ASSERT_TRUE(music && hint);
    EXPECT_FALSE(music->mToggle_SystemOption->IsOn());  // music on: the toggle shows off
    EXPECT_TRUE(hint->mToggle_SystemOption->IsOn());    // hints off: the toggle shows on

    engine::AudioManager::Get().PlayMusic("Lobby");
    // Switching the inverted toggle on turns music off, so 0 is stored. The fallback of -1 tells a
    // stored 0 from a key that was never written.
    music->mToggle_SystemOption->SetIsOn(true);
    EXPECT_TRUE(engine::AudioManager::Get().IsMusicMuted());
    EXPECT_EQ(prefs.GetInt("IsBGMEnabled", -1), 0);

    // Enabled again with the state already matching: nothing changes.
    popup->Close();
    // The music pointer from the first opening is read again below, so this relies on the second
    // push bringing back the same popup object.
    ui->RequestPushUI("UI_Setting_Popup");
    EXPECT_TRUE(music->mToggle_SystemOption->IsOn());
    EXPECT_EQ(prefs.GetInt("IsBGMEnabled", -1), 0);

    popup->mButton_Privacy->Click();
    popup->mButton_TermsOfService->Click();
    auto& urls = engine::Engine::Current().GetPlatform().OpenedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], std::string(URL::PRIVACY_POLICY));
    EXPECT_EQ(urls[1], std::string(URL::TERM_OF_SERVICE));
    popup->mButton_Close->Click();
    EXPECT_EQ(ui->GetUI<UISettingPopup>("UI_Setting_Popup"), nullptr);
}

TEST(SettingPopup, ReviewButtonStartsTheStoreReviewAndPrivacyChoicesOpenWithoutWaiting) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* ui = UIManager::Instance();
    ui->RequestPushUI("UI_Setting_Popup");
    auto* popup = ui->GetUI<UISettingPopup>("UI_Setting_Popup");
    ASSERT_TRUE(popup && popup->mButton_Review && popup->mButton_PrivacyOption);
    auto& review = game.world.Fakes().review;
    popup->mButton_Review->Click();
    EXPECT_EQ(review.Calls(), std::vector<std::string>{"RequestReviewInfo"});
    // The launch needs the token from this answer, so until now only the request has been
    // recorded. The frames that follow let the waiting flow resume.
    ASSERT_TRUE(review.CompleteRequest({engine::ReviewErrorCode::NoError, {"token"}}));
    game.world.RunFrames(2);
    EXPECT_EQ(review.Calls().back(), "LaunchReviewFlow token");
    popup->mButton_PrivacyOption->Click();
    EXPECT_TRUE(ui->HasUIEntered("UI_Setting_Popup"));  // the popup stays; nothing waits for the form
}
