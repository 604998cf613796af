// What takes part in the simulation and how the world follows the scene: the settling burst,
// layer changes, disabled and destroyed bodies, transforms moved by code.
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;
using namespace physics_test;

namespace {
class WorldSync : public PhysicsScene {
protected:
    // A mixed pile: boxes, spheres, capsules, hulls and two-box compounds.
    std::vector<Rigidbody*> DropPile(int count, float half) {
        std::vector<Rigidbody*> pile;
        for (int i = 0; i < count; ++i) {
            auto* o = GameObject::Create("Piece");
            o->SetLayer(kPart);
            glm::vec3 p(Random::Range(-half + 1, half - 1), Random::Range(1.0f, 4.0f),
                        Random::Range(-half + 1, half - 1));
            o->GetTransform().SetPosition(p);
            o->GetTransform().SetEulerAngles(
                {Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
            auto* body = o->AddComponent<Rigidbody>();
            body->SetDrag(0.1f);
            body->SetAngularDrag(0.1f);
            auto* model = GameObject::Create("Model", &o->GetTransform());
            model->SetLayer(kPart);
            switch (i % 5) {
                case 0: model->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.8f}; break;
                case 1: model->AddComponent<SphereCollider>()->radius = 0.3f; break;
                case 2: {
                    auto* c = model->AddComponent<CapsuleCollider>();
                    c->radius = 0.2f;
                    c->height = 0.9f;
                    break;
                }
                case 3: {
                    std::vector<glm::vec3> pts;
                    for (int k = 0; k < 8; ++k) {
                        float a = k * 0.785398f;
                        pts.push_back({0.3f * std::cos(a), -0.2f, 0.3f * std::sin(a)});
                        pts.push_back({0.3f * std::cos(a), 0.2f, 0.3f * std::sin(a)});
                    }
                    model->AddComponent<ConvexCollider>()->SetHullPoints(pts);
                    break;
                }
                default: {
                    auto* a = model->AddComponent<BoxCollider>();
                    a->size = {0.8f, 0.2f, 0.2f};
                    auto* b = model->AddComponent<BoxCollider>();
                    b->size = {0.2f, 0.6f, 0.2f};
                    b->center = {0.3f, 0.2f, 0};
                    break;
                }
            }
            pile.push_back(body);
        }
        return pile;
    }
};
}  // namespace

// The same drop settled as a plain run of steps and as a settling burst (calm bodies held, idle
// steps skipped): both leave the pile still inside the walls, and it stays put once play starts.
class Settling : public WorldSync, public ::testing::WithParamInterface<bool> {};

TEST_P(Settling, LeavesADroppedPileAtRestOnTheBoard) {
    const bool burst = GetParam();
    {
        auto& world = world_;
        const float half = 3.0f;
        WalledBoard(half, kPart);
        Physics().SetAutoSimulation(false);
        std::vector<Rigidbody*> pile = DropPile(30, half);
        if (burst) Physics().BeginSettling();
        EXPECT_EQ(SettleBurst(), 251);  // the single-precision sum runs one step past 5 s
        if (burst) {
            EXPECT_LT(Physics().SettlingStepsRun(), 251);  // the steps after the last body stopped
            Physics().EndSettling();
            EXPECT_FALSE(Physics().Settling());
            EXPECT_EQ(Physics().ActiveBodyCount(), 0);
        }
        for (Rigidbody* b : pile) {
            glm::vec3 p = b->GetTransform().Position();
            EXPECT_LT(std::abs(p.x), half);
            EXPECT_LT(std::abs(p.z), half);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, 2.5f);
            EXPECT_LT(glm::length(b->LinearVelocity()), 0.05f);
            EXPECT_LT(glm::length(b->AngularVelocity()), 0.2f);
        }
        // Nothing drifts once the phase starts with the pile stopped.
        for (Rigidbody* b : pile) {
            b->SetLinearVelocity(glm::vec3(0));
            b->SetAngularVelocity(glm::vec3(0));
        }
        std::vector<glm::vec3> rest;
        for (Rigidbody* b : pile) rest.push_back(b->GetTransform().Position());
        Physics().SetAutoSimulation(true);
        world.RunFor(1.0);
        for (std::size_t i = 0; i < pile.size(); ++i)
            EXPECT_LT(glm::length(pile[i]->GetTransform().Position() - rest[i]), 0.02f);
        // Woken all at once (as a first tap's push wakes the pile), nothing springs out of the
        // pile: no part was stopped mid-slide or sunk into another, so hardly any moves.
        for (std::size_t i = 0; i < pile.size(); ++i) {
            rest[i] = pile[i]->GetTransform().Position();
            pile[i]->WakeUp();
        }
        world.RunFor(1.0);
        int moved = 0;
        for (std::size_t i = 0; i < pile.size(); ++i)
            moved += glm::length(pile[i]->GetTransform().Position() - rest[i]) > 0.05f ? 1 : 0;
        EXPECT_LE(moved, 1);
        // A part released over the settled pile lands on it: the pile bodies push back as bodies.
        Rigidbody* top = pile[0];
        top->GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
        world.RunFor(2.0);
        EXPECT_GT(top->GetTransform().Position().y, 0.0f);
        EXPECT_LT(top->GetTransform().Position().y, 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(WorldSync, Settling, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Burst" : "PlainSteps"; });

// A body held by the burst that code moves, or that leaves, is a body again at once.
TEST_F(WorldSync, BodiesHeldByABurstMoveAgainWhenMovedOrFreed) {
    WalledBoard(3.0f, kPart);
    Physics().SetAutoSimulation(false);
    std::vector<Rigidbody*> pile = DropPile(6, 3.0f);
    Physics().BeginSettling();
    SettleBurst();
    // Held or asleep, every body lies still; one is lifted by code mid-burst and falls again.
    Rigidbody* lifted = pile[1];
    lifted->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    // A burst's steps leave the poses in the simulation until they are published.
    EXPECT_EQ(lifted->GetTransform().Position().y, 5.0f);
    Physics().PublishPoses();
    EXPECT_LT(lifted->GetTransform().Position().y, 5.0f - 0.05f);
    engine::Destroy(&pile[2]->Owner());
    Physics().Simulate(0.02f);
    Physics().EndSettling();
    world_.Step();
    for (Rigidbody* b : pile)
        if (b != pile[2]) EXPECT_FALSE(b->IsKinematic());
    // After the burst a push moves a resting body as before.
    pile[3]->WakeUp();
    pile[3]->SetLinearVelocity({0.0f, 3.0f, 0.0f});
    glm::vec3 before = pile[3]->GetTransform().Position();
    Physics().SetAutoSimulation(true);
    world_.RunFor(0.1);
    EXPECT_GT(pile[3]->GetTransform().Position().y, before.y + 0.05f);
}

// A burst writes its poses to the transforms only when they can be seen: at the end of each
// frame it spans and when it ends, also for bodies that came to rest (held or asleep) since.
TEST_F(WorldSync, BurstPosesReachTheTransformsAtTheFrameEndAndWhenTheBurstEnds) {
    Physics().SetAutoSimulation(false);
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* box = BoxBody("Box", {0, 3.0f, 0}, glm::vec3(1), kPart);
    Physics().BeginSettling();
    for (int i = 0; i < 20; ++i) Physics().Simulate(0.02f);
    EXPECT_EQ(box->GetTransform().Position().y, 3.0f);  // mid-frame, nobody looks
    world_.Step();  // the frame ends
    const float seen = box->GetTransform().Position().y;
    EXPECT_LT(seen, 3.0f - 0.5f);
    for (int i = 0; i < 230; ++i) Physics().Simulate(0.02f);  // lands and is held
    EXPECT_EQ(box->GetTransform().Position().y, seen);
    Physics().EndSettling();
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);

    // Placed by code between two steps while its fall is not yet written, and given another
    // shape at once, a body goes on from where the code put it.
    Rigidbody* moved = BoxBody("Moved", {2.0f, 3.0f, 0}, glm::vec3(1), kPart);
    Physics().BeginSettling();
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    moved->GetTransform().SetPosition({-2.0f, 4.0f, 0});
    moved->GetTransform().Find("Model")->Owner().GetComponent<BoxCollider>()->size = glm::vec3(0.5f);
    Physics().Simulate(0.02f);
    Physics().PublishPoses();
    EXPECT_NEAR(moved->GetTransform().Position().x, -2.0f, 0.01f);
    EXPECT_NEAR(moved->GetTransform().Position().y, 4.0f, 0.1f);
    Physics().EndSettling();
}

TEST_F(WorldSync, LayerChangeAtRunTimeTakesEffect) {
    Physics().SetAutoSimulation(false);
    Physics().IgnoreLayerCollision(kPart, kUI);
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, kPart);
    Rigidbody* body = BoxBody("Body", {0, 0.5f, 0}, glm::vec3(1), kPart);
    for (int i = 0; i < 50; ++i) Physics().Simulate(0.02f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.05f);  // rests on the floor
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, 1u << kPart, hit));
    EXPECT_EQ(hit.rigidbody, body);

    body->GetTransform().Find("Model")->Owner().SetLayer(kUI);  // the collider's object
    EXPECT_TRUE(Physics().Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, 1u << kPart, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);  // now the floor
    EXPECT_TRUE(Physics().Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, 1u << kUI, hit));
    EXPECT_EQ(hit.rigidbody, body);
    for (int i = 0; i < 50; ++i) Physics().Simulate(0.02f);
    EXPECT_LT(body->GetTransform().Position().y, -1.0f);  // falls through the board

    Physics().SetLayerCollision(kPart, kUI, true);  // the matrix itself can change too
    Rigidbody* second = BoxBody("Second", {3, 0.5f, 0}, glm::vec3(1), kUI);
    for (int i = 0; i < 50; ++i) Physics().Simulate(0.02f);
    EXPECT_NEAR(second->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(WorldSync, DisabledOrDestroyedBodiesTakeNoPart) {
    // A box rests on the floor with a second dropped onto it; taking the lower one out lets the
    // upper one fall to the floor in the same frame.
    struct Case {
        const char* name;
        void (*takeOut)(Rigidbody& lower);
        bool comesBack;
        bool lowerStays;  // a body left without colliders still falls
        int bodiesOut;  // bodies that leave the world (a body without colliders stays in it)
    };
    const Case cases[] = {
        {"object deactivated", [](Rigidbody& b) { b.Owner().SetActive(false); }, true, true, 1},
        {"collider disabled",
         [](Rigidbody& b) { b.GetTransform().Find("Model")->Owner().GetComponent<BoxCollider>()->SetEnabled(false); },
         true, false, 0},
        {"object destroyed", [](Rigidbody& b) { Destroy(&b.Owner()); }, false, true, 1},
    };
    Physics().SetAutoSimulation(false);
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* lower = BoxBody("Lower", {0, 0.5f, 0});
        Rigidbody* upper = BoxBody("Upper", {0, 1.5f, 0});
        for (int i = 0; i < 20; ++i) Physics().Simulate(0.02f);
        ASSERT_NEAR(upper->GetTransform().Position().y, 1.5f, 0.05f);
        int before = Physics().BodyCount();

        c.takeOut(*lower);
        glm::vec3 lowerAt = lower->GetTransform().Position();
        for (int i = 0; i < 50; ++i) Physics().Simulate(0.02f);
        EXPECT_NEAR(upper->GetTransform().Position().y, 0.5f, 0.05f);
        if (c.lowerStays) {
            EXPECT_EQ(lower->GetTransform().Position(), lowerAt);
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics().Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
        EXPECT_EQ(hit.rigidbody, upper);
        EXPECT_EQ(Physics().BodyCount(), before - c.bodiesOut);
        if (c.comesBack) {
            lower->Owner().SetActive(true);
            lower->GetTransform().Find("Model")->Owner().GetComponent<BoxCollider>()->SetEnabled(true);
            lower->GetTransform().SetPosition({3, 0.5f, 0});
            EXPECT_TRUE(Physics().Raycast(Ray{{3, 5, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
            EXPECT_EQ(hit.rigidbody, lower);
            Destroy(&lower->Owner());
        }
        Destroy(&upper->Owner());
        world_.Step();
    }
}

TEST_F(WorldSync, DestroyedRigidbodyLeavesItsCollidersStatic) {
    Physics().SetAutoSimulation(false);
    Rigidbody* body = BoxBody("Body", {0, 5, 0});
    Destroy(body);
    world_.Step();
    for (int i = 0; i < 20; ++i) Physics().Simulate(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(WorldSync, TransformsMovedByCodeArePushedBeforeTheStep) {
    Physics().SetAutoSimulation(false);
    // A dynamic body teleported by code keeps its velocity from the new place.
    Rigidbody* body = BoxBody("Body", {0, 10, 0});
    body->SetUseGravity(false);
    body->SetLinearVelocity({1, 0, 0});
    Physics().Simulate(0.02f);
    body->GetTransform().SetPosition({20, 10, 0});
    Physics().Simulate(0.02f);
    EXPECT_NEAR(body->GetTransform().Position().x, 20.02f, 1e-4f);

    // A kinematic body under a parent follows the parent's world pose.
    auto* plate = GameObject::Create("Plate");
    Rigidbody* seated = BoxBody("Seated", {0, 0, 0}, glm::vec3(1), 0, &plate->GetTransform());
    seated->SetIsKinematic(true);
    plate->GetTransform().SetPosition({-10, 0, 0});
    plate->GetTransform().SetEulerAngles({0, 0, 90});
    seated->GetTransform().SetLocalPosition({0, 2, 0});  // 2 up in the plate = 2 along -x
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{-12, 5, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
    EXPECT_EQ(hit.rigidbody, seated);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // A dynamic body under a turned parent falls along the world's down and its transform
    // keeps the world pose Bullet gives it.
    auto* board = GameObject::Create("Board");
    board->GetTransform().SetPosition({0, 0, 30});
    board->GetTransform().SetEulerAngles({0, 0, 90});
    Rigidbody* child = BoxBody("Child", {0, 0, 0}, glm::vec3(1), 0, &board->GetTransform());
    child->GetTransform().SetPosition({1, 10, 30});
    for (int i = 0; i < 10; ++i) Physics().Simulate(0.02f);
    glm::vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, 30.0f, 1e-3f);
    EXPECT_LT(p.y, 9.9f);
}

TEST_F(WorldSync, ColliderSettingsAndScaleChangesRebuildTheShape) {
    Physics().SetAutoSimulation(false);
    BoxCollider* box = StaticBox("Box", {0, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    box->size = {1, 4, 1};
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    box->GetTransform().SetLocalScale({1, 0.5f, 1});
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 100, Layers::kEverything, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    box->isTrigger = true;
    Rigidbody* body = BoxBody("Body", {0, 3, 0});
    for (int i = 0; i < 60; ++i) Physics().Simulate(0.02f);
    EXPECT_LT(body->GetTransform().Position().y, -2.0f);  // a trigger stops nothing
}

TEST_F(WorldSync, SceneSettingsGiveGravityAndTheLayerMatrixAsData) {
    Physics().IgnoreLayerCollision(kAnswer, kAnswer);  // left over from an earlier scene
    auto* root = GameObject::Create("Scene");
    {
        Engine::BuildScope scope(world_.GetEngine());
        auto* settings = root->AddComponent<PhysicsSettings>();
        const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("PhysicsSettings");
        ASSERT_NE(info, nullptr);
        info->FindField("gravity")->read(*settings, {0, 0, -9.81}, nullptr);
        info->FindField("autoSimulation")->read(*settings, false, nullptr);
        info->FindField("ignoreLayerCollisions")
            ->read(*settings, nlohmann::json::parse(R"([["Part", "UI"], ["Part", "Nowhere"]])"), nullptr);
    }
    LogCapture log;
    world_.GetEngine().RunCreationHooks(*root);
    EXPECT_EQ(Physics().Gravity(), glm::vec3(0, 0, -9.81f));
    EXPECT_FALSE(Physics().AutoSimulation());
    EXPECT_FALSE(Physics().GetLayerCollision(kPart, kUI));
    EXPECT_FALSE(Physics().GetLayerCollision(kUI, kPart));
    EXPECT_TRUE(Physics().GetLayerCollision(kAnswer, kAnswer));
    EXPECT_TRUE(Physics().GetLayerCollision(kPart, kPart));
    EXPECT_TRUE(log.Contains("Nowhere"));
}
