// A start-up that fails says so: the reason (file and JSON path) is the game's start-up
// failure, which the hosts end a headless run on, and a screen of its own shows it over the
// title. The game's own JSON readers (profile text, build information) refuse hostile nesting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/BuildInfo.h"
#include "game/Manager/UserInfoJson.h"
#include "game/ScenePoint/AppStartPoint.h"
#include "../../support/DeepJson.h"

using namespace game;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {
using deep_json::Arrays;
void WriteText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(StartUpFailure, ContentThatDoesNotLoadIsReportedAndShownOverTheTitle) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakIt;
        std::string reason;
    };
    const Case cases[] = {
        {"a table nested too deep",
         [](const std::filesystem::path& c) { WriteText(c / "json/Mission.json", Arrays(100000)); },
         "content tables did not load: json/Mission.json: the document is not JSON: nesting deeper than 128 "
         "levels (line 1, column 129, at " +
             [] {
                 std::string p;
                 for (int i = 0; i < 128; ++i) p += "/0";
                 return p;
             }() +
             ")"},
        {"a number beyond a double in a screen template",
         [](const std::filesystem::path& c) {
             auto t = apptest::ReadJson(c / "UI/UI_Shop_Popup.json");
             std::string text = t.dump(1);
             text.replace(text.find("\"anchorMin\": [\n"), 15, "\"anchorMin\": [\n1e400,");
             WriteText(c / "UI/UI_Shop_Popup.json", text);
         },
         "UI/UI_Shop_Popup.json: /rect/anchorMin/0: malformed JSON at line 6, column 5: number overflow parsing "
         "'1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        apptest::GameWorld game(c.breakIt);
        EXPECT_FALSE(StartUpFailure());
        game.world.RunFor(2.0);
        ASSERT_TRUE(StartUpFailure());
        EXPECT_EQ(*StartUpFailure(), c.reason);
        EXPECT_TRUE(log.Contains("the game could not start: " + c.reason));
        EXPECT_EQ(game.world.GetEngine().Scenes().ActiveSceneName(), "Title");

        engine::GameObject* message = engine::RectTransformUtility::FindUiObject("StartUpFailure_Screen/Text_Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<engine::Text>()->GetText(), c.reason);
        // It lies over everything and takes the taps meant for the title below it.
        engine::Canvas::ForceUpdateCanvases();
        auto hits = engine::EventSystem::Get().RaycastAll({270, 480});
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().graphic->Owner().Name(), "Image_Background");
        EXPECT_EQ(hits.front().graphic->Owner().GetTransform().Parent()->Owner().Name(), "StartUpFailure_Screen");
    }
}

TEST(StartUpFailure, AStartPointDestroyedWhileWaitingIsNoFailure) {
    engine::LogCapture log;
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());  // waiting for the terms
    auto* start = engine::FindFirstObjectOfType<AppStartPoint>();
    ASSERT_NE(start, nullptr);
    engine::Destroy(&start->Owner());
    game.world.RunFrames(3);
    EXPECT_EQ(StartUpFailure(), std::nullopt);
    EXPECT_EQ(engine::RectTransformUtility::FindUiObject("StartUpFailure_Screen"), nullptr);
}

TEST(StartUpFailure, AContentFolderWithoutTheStartSceneIsNamed) {
    engine::testing::TestWorld world;
    RegisterGame();
    engine::Platform& platform = world.GetEngine().GetPlatform();
    EXPECT_EQ(CheckContentFolder(), std::nullopt);  // the shipped content

    const std::filesystem::path none = world.DataDir() / "none";
    platform.SetContentPath(none);
    EXPECT_EQ(CheckContentFolder(), "no content folder at " + none.string());

    const std::filesystem::path file = world.DataDir() / "a-file";
    WriteText(file, "x");
    platform.SetContentPath(file);
    EXPECT_EQ(CheckContentFolder(), "the content folder " + file.string() + " is not a folder");

    const std::filesystem::path empty = world.DataDir() / "empty";
    std::filesystem::create_directories(empty);
    platform.SetContentPath(empty);
    EXPECT_EQ(CheckContentFolder(),
              (empty / "scenes/Title.json").string() + ": the start scene is missing from the content folder");

    // Reported before any scene exists: the screen makes a scene of its own to stand in.
    engine::LogCapture log;
    ReportStartUpFailure(*CheckContentFolder() + "\n");
    ReportStartUpFailure("a second reason");  // the first stays
    EXPECT_EQ(StartUpFailure(), (empty / "scenes/Title.json").string() + ": the start scene is missing from the content folder");
    world.RunFrames(1);
    EXPECT_NE(engine::RectTransformUtility::FindUiObject("StartUpFailure_Screen/Text_Message"), nullptr);
    RegisterGame();
    EXPECT_EQ(StartUpFailure(), std::nullopt);
}

TEST(StartUpFailure, TheProfileTextAndBuildInformationRefuseHostileDocuments) {
    const std::string deep = "{\"ID\": \"a\",\n \"Inventory\": " + Arrays(100000) + "}";
    for (const std::string& text : {deep, Arrays(200), std::string("{\"CurrentPlayStage\": 1e400}")}) {
        SCOPED_TRACE(text.substr(0, 30));
        try {
            UserInfoJson::Read(text);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith("profile: malformed JSON at line "));
        }
        EXPECT_EQ(BuildInfo::FromJson(text), std::nullopt);
    }
    try {
        UserInfoJson::Read(deep);
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "profile: malformed JSON at line 2, column 142: nesting deeper than 128 levels");
    }
    auto info = BuildInfo::FromJson("{\"BuildVersion\": \"1.2\", \"BundleVerisonCode\": 7}");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->BuildVersion, "1.2");
}
