#pragma once
// A walled board with a pile of mixed part shapes dropped over it, as a phase start spawns them;
// shared by the benchmarks that need a board.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace benchboard {
using namespace engine;

// A board of half-width `half` with walls, and `count` parts of mixed shapes dropped over it,
// as a phase start spawns them (random point in the spawn box, random rotation). Parts are
// built as templates build them: the body on the root, colliders on a "Model" child.
class Board {
public:
    Board(int count, const PhysicsTuning& tuning, unsigned seed = 7) {
        PhysicsWorld& physics = PhysicsWorld::Get();
        physics.SetTuning(tuning);
        physics.SetAutoSimulation(false);
        const float half = count > 80 ? 4.0f : 3.0f;
        Wall({0, -0.5f, 0}, {2 * half + 2, 1, 2 * half + 2});
        Wall({-half - 0.5f, 3.5f, 0}, {1, 8, 2 * half + 2});
        Wall({half + 0.5f, 3.5f, 0}, {1, 8, 2 * half + 2});
        Wall({0, 3.5f, -half - 0.5f}, {2 * half + 2, 8, 1});
        Wall({0, 3.5f, half + 0.5f}, {2 * half + 2, 8, 1});
        Random::Seed(seed);
        for (int i = 0; i < count; ++i) Part(i, half);
    }
    void Settle() {
        float t = 0.0f;
        while (t < 5.0f) {
            PhysicsWorld::Get().Simulate(0.02f);
            t += 0.02f;
        }
    }
    void StopAll() {
        for (Rigidbody* b : parts_) {
            b->SetLinearVelocity(glm::vec3(0));
            b->SetAngularVelocity(glm::vec3(0));
        }
    }

private:
    void Wall(glm::vec3 pos, glm::vec3 size) {
        auto* o = GameObject::Create("Wall");
        o->GetTransform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
    }
    void Part(int i, float half) {
        auto* o = GameObject::Create("Part");
        o->GetTransform().SetPosition({Random::Range(-half + 0.6f, half - 0.6f), Random::Range(1.0f, 6.0f),
                                       Random::Range(-half + 0.6f, half - 0.6f)});
        o->GetTransform().SetEulerAngles(
            {Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetDrag(0.1f);
        body->SetAngularDrag(0.1f);
        auto* model = GameObject::Create("Model", &o->GetTransform());
        switch (i % 6) {
            case 0: model->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.8f}; break;
            case 1: model->AddComponent<SphereCollider>()->radius = 0.3f; break;
            case 2: {
                auto* c = model->AddComponent<CapsuleCollider>();
                c->radius = 0.2f;
                c->height = 0.9f;
                break;
            }
            case 3: {  // a wheel: 16-point hull
                std::vector<glm::vec3> pts;
                for (int k = 0; k < 8; ++k) {
                    float a = static_cast<float>(k) * 0.785398f;
                    pts.push_back({0.35f * std::cos(a), -0.15f, 0.35f * std::sin(a)});
                    pts.push_back({0.35f * std::cos(a), 0.15f, 0.35f * std::sin(a)});
                }
                model->AddComponent<ConvexCollider>()->SetHullPoints(pts);
                break;
            }
            case 4: {  // an L of two boxes
                auto* a = model->AddComponent<BoxCollider>();
                a->size = {0.8f, 0.2f, 0.2f};
                auto* b = model->AddComponent<BoxCollider>();
                b->size = {0.2f, 0.6f, 0.2f};
                b->center = {0.3f, 0.2f, 0};
                break;
            }
            default: {  // a pin: capsule with a sphere head on child objects
                auto* shaft = GameObject::Create("Shaft", &model->GetTransform());
                auto* c = shaft->AddComponent<CapsuleCollider>();
                c->radius = 0.12f;
                c->height = 0.7f;
                auto* head = GameObject::Create("Head", &model->GetTransform());
                head->GetTransform().SetLocalPosition({0, 0.4f, 0});
                head->AddComponent<SphereCollider>()->radius = 0.2f;
                break;
            }
        }
        parts_.push_back(body);
    }
    std::vector<Rigidbody*> parts_;
};


}  // namespace benchboard
