// The consent form as the player meets it: the shipped start scene with the local consent
// stand-in shows "UI_Consent_Popup" after the terms on the first launch, the lobby comes after
// the answer, and the settings' privacy option opens the same screen.
#include <gtest/gtest.h>

#include "../app/AppFixture.h"
#include "engine/services/LocalConsentService.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UserManager.h"

using namespace game;

TEST(ConsentScreen, FirstLaunchAsksAfterTheTermsAndThePrivacyOptionAsksAgain) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* consent = dynamic_cast<engine::LocalConsentService*>(&engine::Services::Get().Consent());
    ASSERT_NE(consent, nullptr);
    UserManager::Instance()->AgreeTermsOfService();
    game.world.RunFor(1.0);
    EXPECT_EQ(game.world.GetEngine().Scenes().ActiveSceneName(), "Title") << "start-up waits for the answer";
    EXPECT_TRUE(consent->IsFormShowing());
    ASSERT_TRUE(game.AnswerConsent(false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.world.GetEngine().Scenes().ActiveSceneName() == "OutGame"; }, 5));
    EXPECT_EQ(consent->Consented(), false);
    EXPECT_TRUE(GameManager::Instance()->GDPRController().IsRequirePrivacyOptions);

    auto change = GameManager::Instance()->GDPRController().ChangeGDPR();
    ASSERT_TRUE(game.AnswerConsent(true));
    ASSERT_TRUE(game.world.RunUntil([&] { return change.IsDone(); }, 2));
    EXPECT_EQ(consent->Consented(), true);
    EXPECT_EQ(UIManager::Instance()->GetUI<UIConsentPopup>("UI_Consent_Popup"), nullptr) << "closed by the answer";
}
