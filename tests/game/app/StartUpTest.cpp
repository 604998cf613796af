// The start-up sequence on the shipped start scene: the first-launch road through the terms,
// and content errors that stop it on the title.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/UserManager.h"

using namespace game;

namespace {
// Runs the start-up flow frame by frame and judges how far it got by the active scene and by the
// names on the UIManager stack, listed here from first to last. One test answers each wait in
// turn, terms, then consent, then ads, until the lobby stands. The other breaks one content
// document per case and expects the flow to stay in the Title scene with the cause in the log.
std::vector<std::string> ScreenNames() {
    std::vector<std::string> out;
    for (auto& e : UIManager::Instance()->Stack()) out.push_back(e.UIName);
    return out;
}
}  // namespace

TEST(StartUp, FirstLaunchWaitsForTheTermsThenGoesToTheLobby) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"UI_Title_Window", "UI_TermsOfService_Popup"}));
    game.world.RunFor(2.0);  // no time limit: it keeps waiting
    EXPECT_EQ(game.world.GetEngine().Scenes().ActiveSceneName(), "Title");
    EXPECT_FALSE(AdControlManager::Instance()->IsInitialized());

    UserManager::Instance()->AgreeTermsOfService();
    ASSERT_TRUE(game.AnswerConsent());
    ASSERT_TRUE(game.world.RunUntil([&] { return game.world.GetEngine().Scenes().ActiveSceneName() == "OutGame"; }, 5));
    // The ads start-up is answered only after OutGame is active, which shows that entering the
    // lobby does not wait for it. The two frames let the game take up the answer before the banner
    // is checked.
    game.world.Fakes().ads.CompleteInitialize();
    game.world.RunFrames(2);
    EXPECT_TRUE(AdControlManager::Instance()->IsInitialized());
    EXPECT_EQ(AdControlManager::Instance()->LastShown(), "Stage_Banner");
    EXPECT_EQ(ScreenNames(), std::vector<std::string>{"UI_Lobby_Window"});
    // The title window has left the stack, but its object is kept in the pool for reuse.
    EXPECT_EQ(UIManager::Instance()->PooledCount("UI_Title_Window"), 1);
}

TEST(StartUp, BrokenContentStopsOnTheTitleWithTheDocumentAndPath) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakIt;
        // A fragment to look for in the log, not the whole message, so each case pins down only
        // the document, path or reason that matters.
        const char* logged;
    };
    const Case cases[] = {
        {"a table that is no array",
         [](const std::filesystem::path& c) { apptest::WriteJson(c / "json/Item.json", {{"Id", 1}}); }, "json/Item.json"},
        {"paired lists of unequal length",
         [](const std::filesystem::path& c) {
             auto p = apptest::ReadJson(c / "json/Product.json");
             // One extra count makes ItemCounts a single entry longer than the list it is paired
             // with, while the document stays valid JSON.
             p[0]["ItemCounts"].push_back(3);
             apptest::WriteJson(c / "json/Product.json", p);
         },
         "paired lists differ in length"},
        {"a missing screen template",
         [](const std::filesystem::path& c) { std::filesystem::remove(c / "UI/UI_Shop_Popup.json"); }, "UI/UI_Shop_Popup"},
        {"a settling step of 0",
         [](const std::filesystem::path& c) {
             auto s = apptest::ReadJson(c / "settings/CustomRuntimeSettings.json");
             s["SimulationTimeStep"] = 0;
             apptest::WriteJson(c / "settings/CustomRuntimeSettings.json", s);
         },
         "/SimulationTimeStep"},
        {"an empty mission table",
         [](const std::filesystem::path& c) { apptest::WriteJson(c / "json/Mission.json", nlohmann::ordered_json::array()); },
         "mission table is empty"},
    };
    for (const Case& c : cases) {
        // Created before the game so that messages logged during its construction are captured
        // too, and anew for each case so that one case cannot match another's text.
        engine::LogCapture log;
        apptest::GameWorld game(c.breakIt);
        game.world.RunFor(2.0);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(game.world.GetEngine().Scenes().ActiveSceneName(), "Title") << c.name;
        auto* ui = UIManager::TryGetInstance();
        ASSERT_NE(ui, nullptr);
        // The first-launch test has two entries at its wait for the terms, so a size of 1 shows
        // that the flow stopped before that popup.
        EXPECT_EQ(ui->Stack().size(), 1u) << c.name << ": only the title, no terms popup";
    }
}
