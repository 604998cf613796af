#pragma once
// Small scenes for the physics suites: a world on the virtual clock, named layers, and helpers
// that put boxes, spheres and bodies in it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

namespace physics_test {

constexpr int kPart = 8;
constexpr int kAnswer = 9;
constexpr int kUI = 5;

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        engine::Layers::Define(kPart, "Part");
        engine::Layers::Define(kAnswer, "Answer");
    }
    engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Get(); }

    // A static box.
    engine::BoxCollider* StaticBox(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
        auto* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
    // A body whose box collider sits on a child object ("Model"), as parts are built.
    engine::Rigidbody* BoxBody(const char* name, glm::vec3 pos, glm::vec3 size = glm::vec3(1),
                               int layer = 0, engine::Transform* parent = nullptr) {
        auto* o = engine::GameObject::Create(name, parent);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        auto* body = o->AddComponent<engine::Rigidbody>();
        auto* model = engine::GameObject::Create("Model", &o->GetTransform());
        model->SetLayer(layer);
        model->AddComponent<engine::BoxCollider>()->size = size;
        return body;
    }
    // A floor whose top is at y = 0 and walls around a square of half-width `half`.
    void WalledBoard(float half, int layer = 0) {
        StaticBox("Floor", {0, -0.5f, 0}, {2 * half + 2, 1, 2 * half + 2}, layer);
        StaticBox("WallL", {-half - 0.5f, 2.5f, 0}, {1, 6, 2 * half + 2}, layer);
        StaticBox("WallR", {half + 0.5f, 2.5f, 0}, {1, 6, 2 * half + 2}, layer);
        StaticBox("WallB", {0, 2.5f, -half - 0.5f}, {2 * half + 2, 6, 1}, layer);
        StaticBox("WallF", {0, 2.5f, half + 0.5f}, {2 * half + 2, 6, 1}, layer);
    }
    // The settling burst a phase start runs: 5 s of 0.02 s steps counted in single precision.
    int SettleBurst() {
        int steps = 0;
        float t = 0.0f;
        while (t < 5.0f) {
            Physics().Simulate(0.02f);
            t += 0.02f;
            ++steps;
        }
        return steps;
    }

    engine::testing::TestWorld world_;
};

}  // namespace physics_test
