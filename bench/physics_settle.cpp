// The physics a player feels: the settling burst a phase start runs (251 steps of 0.02 s over a
// freshly dropped pile) and one frame's step over a resting pile, as shares of a 16.7 ms frame
// ("frames" counter). Variants turn one world setting back to Bullet's default at a time, to
// show what each setting buys; "Bullet defaults" turns them all back; "settling burst" runs the
// tuned world the way the game's phase start does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "BenchBoard.h"
#include "engine/testing/TestWorld.h"

#include <btBulletDynamicsCommon.h>

// Bullet's time a body must rest before sleeping: a global the engine's worlds also set.
extern btScalar gDeactivationTime;

using namespace engine;
using benchboard::Board;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

PhysicsTuning BulletDefaults() {
    PhysicsTuning t;
    t.solverIterations = 10;
    t.linearSleepThreshold = 0.8f;
    t.angularSleepThreshold = 1.0f;
    t.timeToSleep = 2.0f;
    t.updateSleepingAabbs = true;
    t.directShapes = false;
    t.convexMultipointIterations = 0;
    t.hullMargin = 0.04f;
    t.rollingFriction = 0.0f;
    return t;
}

enum Variant {
    kTuned,
    kDefaults,
    kIterations10,
    kSleepAfter2s,
    kAllAabbs,
    kAllCompound,
    kNoRollingFriction,
    kMultipoint3,
    kNoSplitImpulse,
    kIterations6,
    kNoSleeping,
    kHeldWhileSettling,  // tuned, run as the game's settling burst (calm bodies held, idle steps skipped)
};

PhysicsTuning TuningFor(int v) {
    PhysicsTuning t;
    PhysicsTuning d = BulletDefaults();
    switch (v) {
        case kDefaults: return d;
        case kIterations10: t.solverIterations = d.solverIterations; break;
        case kSleepAfter2s: t.timeToSleep = d.timeToSleep; break;
        case kAllAabbs: t.updateSleepingAabbs = true; break;
        case kAllCompound: t.directShapes = false; break;
        case kNoRollingFriction: t.rollingFriction = 0.0f; break;
        case kMultipoint3: t.convexMultipointIterations = 3; break;
        case kNoSplitImpulse: t.splitImpulse = false; break;
        case kIterations6: t.solverIterations = 6; break;
        case kNoSleeping: t.sleeping = false; break;
        default: break;
    }
    return t;
}

const char* VariantName(int v) {
    static const char* names[] = {"tuned",          "bullet defaults",      "10 iterations",
                                  "sleep after 2 s", "all boxes each step",
                                  "all compound",   "no rolling friction",  "3 multipoint",
                                  "no split impulse", "6 iterations", "no sleeping",
                                  "tuned, settling burst"};
    return names[v];
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The measured work per iteration, in frames of 16.7 ms, as a plain number.
void SetFrames(benchmark::State& state, double seconds) {
    double n = state.iterations() ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["frames"] = seconds / n / kFrameSeconds;
}

// 251 steps over a freshly dropped pile of state.range(0) parts.
void BM_SettlingBurst(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int variant = static_cast<int>(state.range(1));
    state.SetLabel(VariantName(variant));
    int awake = 0;
    double seconds = 0;
    unsigned seed = 11;  // each iteration drops a different pile, the same ones per variant
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::testing::TestWorld>();
        Board board(count, TuningFor(variant), seed++);
        PhysicsWorld::Get().SyncTransforms();  // bodies enter the world outside the timing
        const bool burst = variant == kHeldWhileSettling;
        state.ResumeTiming();
        auto t0 = Clock::now();
        if (burst) PhysicsWorld::Get().BeginSettling();
        board.Settle();
        if (burst) PhysicsWorld::Get().EndSettling();
        seconds += Since(t0);
        state.PauseTiming();
        awake += PhysicsWorld::Get().ActiveBodyCount();
        world.reset();
        state.ResumeTiming();
    }
    SetFrames(state, seconds);
    state.counters["awake after"] = static_cast<double>(awake) / static_cast<double>(state.iterations());
}

// One physics step with transform sync over a pile of 150 parts at rest after settling.
void BM_FrameWithRestingPile(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    state.SetLabel(VariantName(variant));
    engine::testing::TestWorld world;
    Board board(150, TuningFor(variant));
    board.Settle();
    board.StopAll();
    auto t0 = Clock::now();
    for (auto _ : state) PhysicsWorld::Get().Simulate(0.02f);
    SetFrames(state, Since(t0));
    state.counters["awake"] = PhysicsWorld::Get().ActiveBodyCount();
}

// The same pile in a Bullet world built by hand with Bullet's default settings, every part a
// compound of its child shapes (what a direct port of the templates gives): the reference the
// tuned world is measured against.
void BM_PlainBulletBurst(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    unsigned seed = 11;
    double seconds = 0;
    const btScalar enginesSleepTime = gDeactivationTime;
    gDeactivationTime = 2.0f;  // Bullet's default; the engine's worlds set their own
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        auto add = [&](btCollisionShape* shape, float mass, const btTransform& at) {
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = at;
            info.m_linearDamping = 1.0f - std::exp(-0.1f);
            info.m_angularDamping = 1.0f - std::exp(-0.1f);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        };
        auto keep = [&](btCollisionShape* s) {
            shapes.emplace_back(s);
            return s;
        };
        const float half = count > 80 ? 4.0f : 3.0f;
        auto wall = [&](btVector3 pos, btVector3 size) {
            add(keep(new btBoxShape(size * 0.5f)), 0, btTransform(btQuaternion::getIdentity(), pos));
        };
        wall({0, -0.5f, 0}, {2 * half + 2, 1, 2 * half + 2});
        wall({-half - 0.5f, 3.5f, 0}, {1, 8, 2 * half + 2});
        wall({half + 0.5f, 3.5f, 0}, {1, 8, 2 * half + 2});
        wall({0, 3.5f, -half - 0.5f}, {2 * half + 2, 8, 1});
        wall({0, 3.5f, half + 0.5f}, {2 * half + 2, 8, 1});
        Random::Seed(seed++);
        btTransform id = btTransform::getIdentity();
        for (int i = 0; i < count; ++i) {
            btVector3 p(Random::Range(-half + 0.6f, half - 0.6f), Random::Range(1.0f, 6.0f),
                        Random::Range(-half + 0.6f, half - 0.6f));
            glm::quat q = EulerToQuat({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                                       Random::Range(0.0f, 360.0f)});
            auto* comp = static_cast<btCompoundShape*>(keep(new btCompoundShape()));
            switch (i % 6) {
                case 0: comp->addChildShape(id, keep(new btBoxShape({0.3f, 0.2f, 0.4f}))); break;
                case 1: comp->addChildShape(id, keep(new btSphereShape(0.3f))); break;
                case 2: comp->addChildShape(id, keep(new btCapsuleShape(0.2f, 0.5f))); break;
                case 3: {
                    auto* hull = new btConvexHullShape();
                    for (int k = 0; k < 8; ++k) {
                        float a = static_cast<float>(k) * 0.785398f;
                        hull->addPoint({0.35f * std::cos(a), -0.15f, 0.35f * std::sin(a)}, false);
                        hull->addPoint({0.35f * std::cos(a), 0.15f, 0.35f * std::sin(a)}, false);
                    }
                    hull->recalcLocalAabb();
                    comp->addChildShape(id, keep(hull));
                    break;
                }
                case 4:
                    comp->addChildShape(id, keep(new btBoxShape({0.4f, 0.1f, 0.1f})));
                    comp->addChildShape(btTransform(btQuaternion::getIdentity(), {0.3f, 0.2f, 0}),
                                        keep(new btBoxShape({0.1f, 0.3f, 0.1f})));
                    break;
                default:
                    comp->addChildShape(id, keep(new btCapsuleShape(0.12f, 0.46f)));
                    comp->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.4f, 0}),
                                        keep(new btSphereShape(0.2f)));
                    break;
            }
            add(comp, 1.0f, btTransform(btQuaternion(q.x, q.y, q.z, q.w), p));
        }
        state.ResumeTiming();
        auto t0 = Clock::now();
        float t = 0.0f;
        while (t < 5.0f) {
            world.stepSimulation(0.02f, 1, 0.02f);
            t += 0.02f;
        }
        seconds += Since(t0);
        state.PauseTiming();
        for (auto& b : bodies) world.removeRigidBody(b.get());
        state.ResumeTiming();
    }
    gDeactivationTime = enginesSleepTime;
    SetFrames(state, seconds);
}

void BurstArgs(benchmark::internal::Benchmark* b) {
    for (int count : {60, 150})
        for (int v = kTuned; v <= kHeldWhileSettling; ++v) b->Args({count, v});
}

}  // namespace

BENCHMARK(BM_PlainBulletBurst)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SettlingBurst)->Apply(BurstArgs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FrameWithRestingPile)->DenseRange(kTuned, kNoSleeping)->Unit(benchmark::kMicrosecond);
