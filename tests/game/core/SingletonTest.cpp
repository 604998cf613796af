// The singleton bases and the game manager on real scenes: registration, duplicates, scene
// loads, and components of a new scene that ask for a manager before its creation hook ran.
#include <gtest/gtest.h>

#include "engine/services/StoreReviewService.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/PersistentSingleton.h"
#include "game/Manager/Singleton.h"

namespace {

using engine::GameObject;
using engine::Ref;

class AppManager : public game::PersistentSingleton<AppManager> {
public:
    int value = 0;  // a value a scene would assign
    static inline int ownCreations = 0;

protected:
    void OnCreate() override {
        if (!OnCreateSingleton()) return;
        ++ownCreations;
    }
};

// Asks for M's instance in its creation hook, as a scene's consumers do.
template <class M>
class Asker : public engine::Component {
public:
    Ref<M> seen;
    bool asked = false;

protected:
    void OnCreate() override {
        asked = true;
        seen = M::Instance();
    }
};

// One scene manager type per test: the creation latch is per type and per process.
class StageManagerA : public game::Singleton<StageManagerA> {};
class StageManagerB : public game::Singleton<StageManagerB> {};

class SingletonFixture : public ::testing::Test {
protected:
    void SetUp() override { AppManager::ownCreations = 0; }
    engine::Engine& E() { return world.GetEngine(); }
    void Register(const std::string& name, std::function<void()> build) {
        E().Scenes().Register(name, [build](engine::Scene&) { build(); });
    }
    static bool IsPersistent(engine::Component* c) {
        return c && c->Owner().GetScene() && c->Owner().GetScene()->IsPersistent();
    }

    engine::LogCapture log;
    engine::testing::TestWorld world;
};

TEST_F(SingletonFixture, PersistentInstanceIsMadeWhenNoSceneHasOne) {
    Register("Empty", [] {});
    AppManager* made = AppManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 0);
    EXPECT_EQ(AppManager::ownCreations, 1);
    EXPECT_TRUE(IsPersistent(made));
    EXPECT_EQ(AppManager::Instance(), made);
    E().Scenes().LoadScene("Empty");
    world.Step();
    EXPECT_EQ(AppManager::Instance(), made);
    EXPECT_EQ(AppManager::ownCreations, 1);
}

TEST_F(SingletonFixture, DuplicateDestroysItselfWithoutItsOwnCreationSteps) {
    Ref<AppManager> first, second;
    Register("First", [&] { (first = GameObject::Create("App")->AddComponent<AppManager>())->value = 7; });
    Register("Second", [&] { (second = GameObject::Create("App")->AddComponent<AppManager>())->value = 9; });
    E().Scenes().LoadScene("First");
    ASSERT_TRUE(first);
    EXPECT_EQ(AppManager::Instance(), first.Get());
    E().Scenes().LoadScene("Second");
    ASSERT_TRUE(second);  // still there until the end of the frame
    world.Step();
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(AppManager::Instance(), first.Get());
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(AppManager::ownCreations, 1);
}

// After the registered instance is gone, Instance finds a copy that has not run its creation
// hook yet, or makes a new one; either way the result survives the next scene load.
TEST(PersistentSingleton, AfterTheInstanceIsDestroyedTheNextIsFoundOrMade) {
    for (bool copyPresent : {true, false}) {
        SCOPED_TRACE(copyPresent ? "copy present" : "no copy");
        engine::LogCapture log;
        engine::testing::TestWorld local;
        local.GetEngine().Scenes().Register("Empty", [](engine::Scene&) {});
        Ref<AppManager> old = AppManager::Instance();
        engine::Destroy(&old->Owner());
        local.Step();
        ASSERT_FALSE(old);

        Ref<AppManager> copy;
        GameObject* copyObj = nullptr;
        if (copyPresent) {
            engine::Engine::BuildScope build(local.GetEngine());
            copyObj = GameObject::Create("Copy");
            copy = copyObj->AddComponent<AppManager>();
            copy->value = 5;
        }
        Ref<AppManager> next = AppManager::Instance();
        ASSERT_TRUE(next);
        if (copyPresent) {
            EXPECT_EQ(next.Get(), copy.Get());
            local.GetEngine().RunCreationHooks(*copyObj);  // its own hook runs after the search
        }
        local.GetEngine().Scenes().LoadScene("Empty");
        local.Step();
        ASSERT_TRUE(next);
        EXPECT_EQ(AppManager::Instance(), next.Get());
        EXPECT_EQ(next->value, copyPresent ? 5 : 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
    }
}

// A scene component created before the manager asks for it: the search registers the manager
// before its own creation hook, and the manager must still survive the next scene load.
TEST_F(SingletonFixture, ManagerFoundBeforeItsCreationHookSurvivesSceneLoads) {
    Ref<Asker<AppManager>> asker;
    Ref<AppManager> inScene;
    Register("Boot", [&] {
        asker = GameObject::Create("Consumer")->AddComponent<Asker<AppManager>>();
        inScene = GameObject::Create("App")->AddComponent<AppManager>();
        inScene->value = 3;
    });
    Register("Next", [] {});
    E().Scenes().LoadScene("Boot");
    ASSERT_TRUE(asker && asker->asked);
    EXPECT_EQ(asker->seen.Get(), inScene.Get());
    E().Scenes().LoadScene("Next");
    world.Step();
    ASSERT_TRUE(inScene);
    EXPECT_EQ(AppManager::Instance(), inScene.Get());
    EXPECT_EQ(inScene->value, 3);
    EXPECT_EQ(AppManager::ownCreations, 1);
}

TEST_F(SingletonFixture, NewSceneManagerReplacesTheRegistrationWhileTheOldLives) {
    StageManagerA* made = StageManagerA::Instance();  // none anywhere: one is made
    ASSERT_NE(made, nullptr);
    Ref<StageManagerA> first = made;
    Ref<StageManagerA> second = GameObject::Create("Second")->AddComponent<StageManagerA>();
    ASSERT_TRUE(first);
    EXPECT_EQ(StageManagerA::Instance(), second.Get());
}

// The in-game scene is entered twice, each time with a consumer created before the manager.
// Both visits find the scene's manager; between them, in another scene, there is none and
// none is made.
TEST_F(SingletonFixture, SceneManagerIsFoundOnEveryVisitAndNeverMadeAfterLeaving) {
    Ref<Asker<StageManagerB>> asker;
    Ref<StageManagerB> manager;
    Register("Stage", [&] {
        asker = GameObject::Create("Input")->AddComponent<Asker<StageManagerB>>();
        manager = GameObject::Create("Manager")->AddComponent<StageManagerB>();
    });
    Register("Lobby", [] {});
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        E().Scenes().LoadScene("Stage");
        world.Step();
        ASSERT_TRUE(asker && asker->asked);
        ASSERT_TRUE(manager);
        EXPECT_EQ(asker->seen.Get(), manager.Get());
        EXPECT_EQ(StageManagerB::Instance(), manager.Get());

        E().Scenes().LoadScene("Lobby");
        world.Step();
        EXPECT_FALSE(manager);
        EXPECT_FALSE(StageManagerB::IsCreationEnabled());
        EXPECT_EQ(StageManagerB::Instance(), nullptr);
        EXPECT_EQ(E().FindFirstObjectOfType<StageManagerB>(), nullptr);
    }
}

// ---- game manager ---------------------------------------------------------------------------

struct Rig {
    Ref<game::GameManager> manager;
    Ref<game::CameraController> cameras;
};

// Builds a game manager with its camera registry (one Main camera) in the scene being built.
Rig BuildRig(const char* name) {
    Rig rig;
    GameObject* camObj = GameObject::Create(std::string(name) + "Cameras");
    auto* cam = GameObject::Create("MainCamera", &camObj->GetTransform())->AddComponent<engine::Camera>();
    rig.cameras = camObj->AddComponent<game::CameraController>();
    rig.cameras->cameraInfos = {{game::ECamera::Main, cam}};
    rig.manager = GameObject::Create(name)->AddComponent<game::GameManager>();
    rig.manager->mCameraController = rig.cameras;
    return rig;
}

TEST_F(SingletonFixture, GameManagerFixesFrameRateAndKeepsOnlyItsOwnCamerasAcrossLoads) {
    Rig title, duplicate;
    Register("Title", [&] { title = BuildRig("GameManager"); });
    Register("Again", [&] { duplicate = BuildRig("GameManager"); });
    Register("Other", [] {});
    E().Scenes().LoadScene("Title");
    auto& time = E().GetTime();
    EXPECT_EQ(time.VSyncCount(), 0);
    EXPECT_EQ(time.TargetFrameRate(), 60);
    ASSERT_TRUE(title.manager);
    EXPECT_EQ(title.manager->CameraController(), title.cameras.Get());
    EXPECT_EQ(title.manager->GameResult().MatchCount, 0);
    EXPECT_FALSE(title.manager->GameResult().IsClearStage);

    E().Scenes().LoadScene("Again");
    world.Step();
    EXPECT_FALSE(duplicate.manager);
    ASSERT_TRUE(duplicate.cameras);  // the duplicate's scene still holds its cameras ...
    E().Scenes().LoadScene("Other");
    world.Step();
    EXPECT_FALSE(duplicate.cameras);  // ... and they leave with it
    ASSERT_TRUE(title.manager && title.cameras);
    EXPECT_EQ(game::GameManager::Instance(), title.manager.Get());
    EXPECT_TRUE(title.cameras->CameraDic().at(game::ECamera::Main));
}

TEST_F(SingletonFixture, ReviewLaunchesOnlyAfterASuccessfulRequest) {
    auto& review = world.Fakes().review;
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "request fails" : "request succeeds");
        std::size_t before = review.Calls().size();
        game::GameManager::Instance()->ShowReview();
        engine::ReviewInfoResult result;
        result.error = fail ? engine::ReviewErrorCode::NetworkError : engine::ReviewErrorCode::NoError;
        result.info.token = "info-1";
        ASSERT_TRUE(review.CompleteRequest(result));
        world.RunFrames(3);
        if (!fail) {
            ASSERT_TRUE(review.CompleteLaunch());
            world.RunFrames(3);
        }
        std::vector<std::string> calls(review.Calls().begin() + static_cast<long>(before), review.Calls().end());
        EXPECT_EQ(calls.size(), fail ? 1u : 2u);  // the launch follows only a successful request
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0);
}

// ---- camera registry ------------------------------------------------------------------------

TEST_F(SingletonFixture, CameraRegistryStopsAtARepeatedKind) {
    using game::ECamera;
    struct Case {
        std::vector<ECamera> listed;
        std::vector<ECamera> registered;
        bool error;
    };
    const Case cases[] = {
        {{ECamera::Main, ECamera::UI, ECamera::Tutorial}, {ECamera::Main, ECamera::UI, ECamera::Tutorial}, false},
        {{ECamera::Main, ECamera::UI, ECamera::Main, ECamera::Tutorial}, {ECamera::Main, ECamera::UI}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        GameObject* root = nullptr;
        game::CameraController* registry = nullptr;
        std::vector<engine::Camera*> cams;
        {
            engine::Engine::BuildScope build(E());
            root = GameObject::Create("Cameras");
            registry = root->AddComponent<game::CameraController>();
            for (ECamera kind : c.listed) {
                cams.push_back(GameObject::Create("Cam", &root->GetTransform())->AddComponent<engine::Camera>());
                registry->cameraInfos.push_back({kind, cams.back()});
            }
        }
        E().RunCreationHooks(*root);
        std::vector<ECamera> got;
        for (auto& [kind, cam] : registry->CameraDic()) {
            got.push_back(kind);
            // Each kind keeps the camera listed for it first.
            for (std::size_t i = 0; i < c.listed.size(); ++i)
                if (c.listed[i] == kind) {
                    EXPECT_EQ(cam.Get(), cams[i]);
                    break;
                }
        }
        EXPECT_EQ(got, c.registered);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception) > 0, c.error);
        if (c.registered.size() < 3) {
            EXPECT_THROW((void)registry->CameraDic().at(ECamera::Tutorial), std::out_of_range);
        }
        engine::Destroy(root);
        world.Step();
    }
}

}  // namespace
