#pragma once
// A test world with the game's content (tables, settings, part templates, animators, the
// in-game scene) and small stand-in screens and icon atlases from tests/fixtures/gameplay, the
// persistent managers of the first scene, and the in-game scene loaded with its screen pushed.
#include <gtest/gtest.h>

#include "../support/CameraRig.h"
#include "../support/FirstScene.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "game/Manager/CameraController.h"
#include "game/Game.h"
#include "game/ScenePoint/InGamePoint.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/HapticManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/InGame/InGameInputController.h"
#include "game/PartSpawner.h"
#include "game/Part.h"
#include "game/BarController.h"
#include "game/UI/InGame/UIBar.h"
#include "game/UI/InGame/UIInGameWindow.h"

namespace gameplay_test {

namespace fs = std::filesystem;

// The assembly A_Sushi lists rice, fish and seaweed: parts "a1", "b2", "c3" below.
inline const std::map<char, std::string> kIds{{'a', "P_Rice"}, {'b', "P_Fish"}, {'c', "P_Seaweed"}};

// A content folder made of the shipped content and the gameplay fixtures.
inline fs::path MakeContentRoot(const fs::path& dataDir) {
    fs::path root = dataDir / "content";
    fs::create_directories(root);
    fs::path shipped = PILEPLATE_DEFAULT_CONTENT_DIR;
    fs::path fixtures = fs::path(PILEPLATE_TEST_FIXTURES) / "gameplay";
    for (const char* d : {"json", "settings", "animators", "scenes", "sounds"})
        fs::create_directory_symlink(shipped / d, root / d);
    // Prefabs entry by entry, so that a test can swap one folder.
    fs::create_directory(root / "Prefabs");
    for (const auto& e : fs::directory_iterator(shipped / "Prefabs"))
        if (e.is_directory()) fs::create_directory_symlink(e.path(), root / "Prefabs" / e.path().filename());
        else fs::create_symlink(e.path(), root / "Prefabs" / e.path().filename());
    fs::create_directory_symlink(fixtures / "UI", root / "UI");
    fs::create_symlink(fixtures / "Icon.json", root / "Icon.json");
    fs::create_symlink(fixtures / "UI.json", root / "UI.json");
    return root;
}

class GameplayWorld : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    engine::Engine& E() { return world.GetEngine(); }

    void SetUp() override {
        engine::Random::Seed(7);
        E().GetPlatform().SetContentPath(MakeContentRoot(world.DataDir()));
        engine::AssetStore::Get();
        game::RegisterGame();
        // The part templates name these layers; the in-game scene defines them too.
        engine::Layers::Define(8, "Part");
        engine::Layers::Define(9, "Answer");
        // The vibration clips come with the start scene's haptics manager.
        ASSERT_TRUE(game_test::BootWithContent(
            world, 5, [] { engine::Instantiate(StartSceneObject("HapticManager")); }));
    }

    // Loads the in-game scene, registers its cameras and pushes the in-game screen.
    void EnterInGame() {
        RegisterCameras();
        E().Scenes().LoadScene("InGame");
        // The tests start their stages themselves: the scene's entry point stays out of it.
        if (auto* entry = E().FindFirstObjectOfType<game::InGamePoint>()) entry->SetEnabled(false);
        world.Step();
        game::UIManager::Instance()->RequestPushUI("UI_InGame_Window");
        world.Step();
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(Window(), nullptr);
        ASSERT_NE(Manager()->BarController(), nullptr);
        ASSERT_EQ(Manager()->BarController()->Count(), 7);
    }

    // A top-level object of the shipped start scene, as a template.
    static std::shared_ptr<const engine::Template> StartSceneObject(const std::string& name) {
        fs::path file = fs::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "scenes" / "Title.json";
        std::ifstream in(file);
        nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& o : scene.at("objects"))
            if (o.value("name", "") == name) return engine::Template::FromJson(o, file.string());
        throw std::runtime_error("the start scene has no object " + name);
    }

    void RegisterCameras() {
        // The cameras come with the start scene's camera rig; this fixture starts without it.
        game_test::RegisterCameraRig(E());
        // Before the in-game scene loads there is no manager to ask (asking would make one).
        if (auto* m = E().FindFirstObjectOfType<game::InGameManager>())
            if (auto* input = m->mInGameInputController.Get())
                input->SetCamera(game_test::FindCamera(E(), "Main Camera"));
    }

    // A board part named like "a1".
    game::Part* P(const std::string& name) {
        auto it = parts.find(name);
        if (it != parts.end()) return it->second.Get();
        auto t = engine::AssetStore::Get().Load<engine::Template>("Prefabs/Parts/" + kIds.at(name[0]));
        auto* spawner = Manager()->PartSpawner();
        auto* obj = engine::Instantiate(*t, spawner->ParentParts(), {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
        auto* part = obj->GetComponent<game::Part>();
        part->SetData(kIds.at(name[0]));
        spawner->ManagedParts.emplace_back(part);
        parts[name] = part;
        names[part] = name;
        return part;
    }
    std::string Name(game::Part* p) { return p ? names[p] : "-"; }
    std::string Slots() {
        std::ostringstream s;
        for (int i = 0; i < game::InGameManager::PART_COUNT; ++i) {
            if (i) s << ' ';
            game::Part* p = Manager()->CollectionParts[i].Get();
            if (Manager()->LockBarSet.count(i)) s << (p ? "R!" + Name(p) : "R");
            else s << Name(p);
        }
        return s.str();
    }
    std::string Groups() {
        std::ostringstream s;
        for (auto& g : Manager()->Combinations) {
            s << '[';
            for (std::size_t k = 0; k < g->PartInfo.size(); ++k) s << (k ? "," : "") << Name(g->PartInfo[k].Part.Get());
            s << ']';
        }
        return s.str();
    }
    void Pass() {
        Manager()->UpdateCombination();
        Manager()->CompressCleanup();
    }
    std::map<std::string, engine::Ref<game::Part>> parts;
    std::map<game::Part*, std::string> names;

    game::InGameManager* Manager() { return game::InGameManager::Instance(); }
    game::UIInGameWindow* Window() {
        return game::UIManager::Instance()->GetUI<game::UIInGameWindow>("UI_InGame_Window");
    }
    game::UserInfo& Profile() { return game::UserManager::Instance()->UserInfo(); }
    // The settings with a change (tests tune timings with it).
    void Tune(const std::function<void(game::CustomRuntimeSettings&)>& change) {
        auto s = game::DataManager::Instance()->Settings();
        change(s);
        game::DataManager::Instance()->SetSettings(s);
    }
};

}  // namespace gameplay_test
