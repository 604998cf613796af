/*
 * Pushes each free part of the pile off the board and spins it. LiftAndShuffleObjects walks the
 * spawner's parts once, draws their offsets and starts one detached MoveToPosition task per body.
 * Each task then runs across physics updates until its time is up, the token is cancelled or its
 * body is gone. The lift target sets only the starting direction; nothing steers a body towards it
 * afterwards.
 */
#include "game/ObjectShuffler.h"

#include <cmath>

#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Manager/InGameManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"

namespace game {

namespace {
constexpr float EPSILON = 0.00001f;

// A vector too short to have a direction gives zero instead of a division by almost nothing, so a
// body at rest gets no force.
glm::vec3 UnitOrZero(glm::vec3 v) {
    float len = glm::length(v);
    return len > EPSILON ? v / len : glm::vec3(0.0f);
}

// A uniform draw in [a, b] whichever way round the bounds are given.
float RangeOf(float a, float b) { return a <= b ? engine::Random::Range(a, b) : engine::Random::Range(b, a); }
}  // namespace

// Points in the cube's corners are drawn again rather than scaled inwards, which keeps the density
// even. About 52% of draws are kept, so two rounds are typical.
glm::vec3 ObjectShuffler::RandomInsideUnitSphere() {
    while (true) {
        glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                    engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 ObjectShuffler::LiftTarget(glm::vec3 position, float dx, float dy) const {
    // The board's up is against gravity; the two sideways offsets run along the other two axes
    // (with gravity along +z: up is -z and the offsets are x and y).
    glm::vec3 g = engine::PhysicsWorld::Get().Gravity();
    int axis = 2;
    if (glm::length(g) > EPSILON) {
        glm::vec3 a = glm::abs(g);
        axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    }
    // Gravity (0, -9.81, 0) picks axis 1 and up +1: from the origin with dx 0.2, dy -0.1 and a
    // lift of 1.5 the target is (0.2, 1.5, -0.1). Without gravity the lift goes along -z.
    float up = (glm::length(g) > EPSILON && g[axis] < 0.0f) ? 1.0f : -1.0f;
    int side1 = axis == 0 ? 1 : 0;
    int side2 = axis == 2 ? 1 : 2;
    glm::vec3 target = position;
    target[side1] += dx;
    target[side2] += dy;
    target[axis] += up * liftHeight;
    return target;
}

void ObjectShuffler::LiftAndShuffleObjects(engine::CancellationToken token) {
    InGameManager* manager = InGameManager::Instance();
    game::PartSpawner* spawner = manager ? manager->PartSpawner() : nullptr;
    if (!spawner) return;
    // A copy: a push that ends at once must not disturb the walk over the list.
    std::vector<engine::Ref<Part>> parts = spawner->ManagedParts;
    const float intensity = std::abs(shuffleIntensity);
    for (auto& ref : parts) {
        Part* part = ref.Get();
        engine::Rigidbody* body = part ? part->Rigidbody() : nullptr;
        if (!body || body->IsKinematic()) continue;
        glm::vec3 p = part->GetTransform().Position();
        float dx = RangeOf(-intensity, intensity);
        float dy = RangeOf(-intensity, intensity);
        MoveToPosition(engine::Ref<engine::Rigidbody>(body), LiftTarget(p, dx, dy), liftDuration, forceAmount, token)
            .Forget();
        body->AddTorque(RandomInsideUnitSphere() * 2.0f, engine::ForceMode::Impulse);
    }
}

engine::Task<> ObjectShuffler::MoveToPosition(engine::Ref<engine::Rigidbody> obj, glm::vec3 target, float duration,
                                              float inForceAmount, engine::CancellationToken token) {
    float elapsed = 0.0f;
    // Replaces whatever velocity the body had.
    if (engine::Rigidbody* body = obj.Get())
        body->SetLinearVelocity(UnitOrZero(target - body->GetTransform().Position()));
    while (elapsed < duration && !token.IsCancellationRequested()) {
        engine::Rigidbody* body = obj.Get();
        if (!body) co_return;
        // The direction is read afresh on each pass, so a body turned by a collision is pushed
        // along its new course.
        body->AddForce(UnitOrZero(body->LinearVelocity()) * inForceAmount, engine::ForceMode::Force);
        elapsed += engine::GameClock().DeltaTime();
        co_await engine::NextFrame(engine::Timing::PhysicsUpdate, token);
    }
}

ENGINE_COMPONENT(ObjectShuffler, "ObjectShuffler") {
    r.Field("liftHeight", &ObjectShuffler::liftHeight);
    r.Field("liftDuration", &ObjectShuffler::liftDuration);
    r.Field("shuffleIntensity", &ObjectShuffler::shuffleIntensity);
    r.Field("forceAmount", &ObjectShuffler::forceAmount);
}

}  // namespace game
