// A start-up that fails says so: the reason (file and JSON path) is the game's start-up
// failure, which the hosts end a headless run on, and a screen of its own shows it over the
// title. The game's own JSON readers (profile text, build information) refuse hostile nesting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AppFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/BuildInfo.h"
#include "game/Manager/UserInfoJson.h"
#include "game/ScenePoint/AppStartPoint.h"
#include "game/Utils/Utils.h"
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

namespace {
// Reads a copied content document, lets `edit` change it, and writes it back.
void EditJson(const std::filesystem::path& file, const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto j = apptest::ReadJson(file);
    edit(j);
    apptest::WriteJson(file, j);
}

// Starts the game on content broken by `breakIt` and returns the start-up failure it ends with
// (empty when it started), after checking that the failure screen stands over the title and
// that the first launch never got as far as the terms popup.
std::string FailedStartOf(const std::function<void(const std::filesystem::path&)>& breakIt) {
    engine::LogCapture log;
    apptest::GameWorld game(breakIt);
    game.world.RunFor(2.0);
    if (!StartUpFailure()) return {};
    EXPECT_TRUE(log.Contains("the game could not start: " + *StartUpFailure()));
    EXPECT_FALSE(log.Contains("unobserved flow error"));
    EXPECT_NE(engine::RectTransformUtility::FindUiObject("StartUpFailure_Screen/Text_Message"), nullptr);
    EXPECT_EQ(engine::RectTransformUtility::FindUiObject("UI_TermsOfService_Popup"), nullptr);
    return *StartUpFailure();
}
}  // namespace

// The content load reads and validates every document play needs: the out-game and in-game
// scenes, every part and assembly template the tables name, the animators they name and the
// tutorial's layout. A broken one fails the start before the lobby, with its document and JSON
// path, instead of freezing the title or leaving an empty stage.
TEST(StartUpFailure, ABrokenSceneOrStageTemplateFailsTheStartBeforeTheLobby) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakIt;
        std::string reason;
    };
    const Case cases[] = {
        {"the out-game scene names a component type that does not exist",
         [](const std::filesystem::path& c) {
             EditJson(c / "scenes/OutGame.json", [](auto& j) { j["objects"][0]["components"][0]["type"] = "NoSuchPoint"; });
         },
         "scenes/OutGame.json: /objects/0/components/0/type: unknown component type 'NoSuchPoint'"},
        {"the out-game scene is no object",
         [](const std::filesystem::path& c) { WriteText(c / "scenes/OutGame.json", "[]"); },
         "scenes/OutGame.json: expected object"},
        {"the in-game scene is cut short",
         [](const std::filesystem::path& c) { WriteText(c / "scenes/InGame.json", "{\n \"name\": \"InGame\",\n \"objects\": [\n  {"); },
         "scenes/InGame.json: /objects/0: malformed JSON at line 4, column 4: syntax error while parsing object key - "
         "unexpected end of input"},
        {"a part template has a mass of the wrong kind",
         [](const std::filesystem::path& c) {
             EditJson(c / "Prefabs/Parts/P_Bun.json", [](auto& j) { j["components"][0]["mass"] = "heavy"; });
         },
         "Prefabs/Parts/P_Bun.json: /components/0/mass: expected number, got string"},
        {"an assembly template is missing",
         [](const std::filesystem::path& c) { std::filesystem::remove(c / "Prefabs/Assemblies/A_Taco.json"); },
         "Prefabs/Assemblies/A_Taco: no template at this address"},
        {"the part animator is not JSON",
         [](const std::filesystem::path& c) { WriteText(c / "animators/Part.json", "{\"layers\": ["); },
         "animators/Part.json: /layers/0: malformed JSON at line 1, column 13: syntax error while parsing value - "
         "unexpected end of input"},
        {"the tutorial layout has a key no object takes",
         [](const std::filesystem::path& c) { EditJson(c / "Prefabs/Stage_1.json", [](auto& j) { j["colour"] = "red"; }); },
         "Prefabs/Stage_1.json: /colour: unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(FailedStartOf(c.breakIt), HasSubstr(c.reason));
    }
}

// Loads are strict: one value of the wrong kind in any shipped table fails the content load
// with the table's document and the value's path, instead of playing on with 0 or without
// the row (a mission paying twice, hearts that never recharge).
TEST(StartUpFailure, AWrongKindOfValueInAnyTableFailsTheStart) {
    struct Case {
        const char* table;
        const char* column;
        nlohmann::ordered_json value;
        std::string reason;
    };
    const Case cases[] = {
        {"StageInfo", "Gold", "ten", "json/StageInfo.json: [0].Gold: expected an integer, found a string"},
        {"AssemblyGoalInfo", "Id", nlohmann::ordered_json::object(), "json/AssemblyGoalInfo.json: [0].Id: expected a string"},
        {"UI", "Type", true, "json/UI.json: [0].Type: expected "},
        {"Localization", "ENG", false, "json/Localization.json: [0].ENG: expected a string, found false"},
        {"PartInfo", "IconPath", nlohmann::ordered_json::array(), "json/PartInfo.json: [0].IconPath: expected a string"},
        {"Product", "Price", "free", "json/Product.json: [0].Price: expected "},
        {"Item", "Price", 1.5, "json/Item.json: [0].Price: expected an integer, found 1.5"},
        {"RechargeItem", "RechargeTime", "soon", "json/RechargeItem.json: [0].RechargeTime: expected an integer"},
        {"Mission", "RequireMatchCount", "x", "json/Mission.json: [0].RequireMatchCount: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::string reason = FailedStartOf([&](const std::filesystem::path& content) {
            EditJson(content / "json" / (std::string(c.table) + ".json"), [&](auto& j) {
                ASSERT_TRUE(j[0].contains(c.column));
                j[0][c.column] = c.value;
            });
        });
        EXPECT_THAT(reason, StartsWith("content tables did not load: "));
        EXPECT_THAT(reason, HasSubstr(c.reason));
    }
}

// A scene change nobody awaits that fails to build is the game's failure, not a line in the
// log under a frozen screen.
TEST(StartUpFailure, ASceneThatFailsToLoadIsAFailureNotALogLine) {
    engine::LogCapture log;
    engine::testing::TestWorld world;
    RegisterGame();
    world.GetEngine().Scenes().Register("Broken", [](engine::Scene&) { throw std::runtime_error("it broke"); });
    Utils::LoadSceneAsync("Broken");
    world.RunFrames(3);
    EXPECT_EQ(StartUpFailure(), "scene Broken did not load: it broke");
    EXPECT_FALSE(log.Contains("unobserved flow error"));
    EXPECT_FALSE(Utils::IsSceneLoading());
    EXPECT_NE(engine::RectTransformUtility::FindUiObject("StartUpFailure_Screen/Text_Message"), nullptr);
}

// A damaged sound list is content like any other: the same failed start.
TEST(StartUpFailure, DamagedSoundDefinitionsFailTheStart) {
    struct Case {
        const char* text;
        std::string reason;
    };
    const Case cases[] = {
        {"{\"sounds\": [", "sounds/sounds.json: /sounds/0: malformed JSON at line 1, column 13: syntax error while parsing "
                            "value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\"sounds\": [{\"name\": \"Click\", \"clip\": \"a.wav\", \"volume\": \"loud\"}]}",
         "sounds/sounds.json: /sounds/0/volume: expected a number"},
        {"{\"buses\": 3}", "sounds/sounds.json: /buses: expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        engine::testing::TestWorld world;
        const std::filesystem::path content = apptest::CopyShippedContent(world.DataDir() / "content");
        WriteText(content / "sounds/sounds.json", c.text);
        world.GetEngine().GetPlatform().SetContentPath(content);
        RegisterGame();
        EXPECT_EQ(StartUpFailure(), c.reason);
        EXPECT_TRUE(log.Contains("the game could not start: " + c.reason));
    }
    engine::testing::TestWorld world;
    RegisterGame();
    EXPECT_EQ(StartUpFailure(), std::nullopt);  // the shipped list
}
