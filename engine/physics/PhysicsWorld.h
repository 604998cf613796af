#pragma once
// The physics world: rigid bodies and colliders on Bullet, the layer collision matrix, ray and
// sphere queries, and stepping, either automatic (one step per fixed physics step of the frame)
// or script-driven (SetAutoSimulation(false), then Simulate(step) as often as the game likes,
// for example a settling burst of many steps inside one frame).
//
// Before each step and each query the world picks up what changed since the last one: bodies and
// colliders enabled or disabled, transforms moved by code or tweens, layers, collider settings.
// After each step it writes the poses of moving dynamic bodies back to their transforms.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {

class Rigidbody;
class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// How the world trades accuracy for speed. Set before bodies are added (SetTuning rebuilds
// nothing that already exists but applies to every body from the next step).
struct PhysicsTuning {
    int solverIterations = 10;            // as Bullet: at 4 a woken pile sags out of its rest
    float linearSleepThreshold = 0.8f;    // m/s below which a body may fall asleep (as Bullet)
    float angularSleepThreshold = 1.0f;   // rad/s (as Bullet)
    float timeToSleep = 0.3f;             // seconds of rest before sleeping (Bullet 2.0)
    bool updateSleepingAabbs = false;     // Bullet refreshes every box each step by default
    bool directShapes = true;             // a lone collider at the body's origin skips the compound
    int convexMultipointIterations = 0;   // extra contact points per convex pair and step
    float hullMargin = 0.02f;             // collision margin of convex hulls (Bullet 0.04)
    // Rolling and spinning friction, so that round parts stop (Bullet 0). During a settling
    // burst a lone box, which cannot roll and which its corners stop, has none: its contacts
    // solve no torsion rows there.
    float rollingFriction = 0.1f;
    bool splitImpulse = true;             // separate pass for penetration recovery (Bullet on)
    bool sleeping = true;                 // false keeps every body awake (measurement only)
    bool holdCalmWhileSettling = true;    // false: a burst leaves sleeping to Bullet's islands
    // At rest, during a settling burst: slower than these (m/s, rad/s) for `settleCalmTime`
    // seconds, touching something and nothing that moves faster, and lying no deeper than
    // `settleMaxDepth` (m) in anything it touches. Bullet's islands sleep by the same speeds then.
    float settleLinearThreshold = 0.1f;
    float settleAngularThreshold = 0.2f;
    float settleCalmTime = 0.1f;
    float settleMaxDepth = 0.005f;
    int settleSolverIterations = 10;  // a settled pile lies as shallow as Bullet's default leaves it
    // In a burst the velocity solve pushes overlaps apart itself: the separate pass costs more
    // than it gives a pile nobody watches, and no part is held deeper than `settleMaxDepth`.
    bool settleSplitImpulse = false;
    // While more than `settleFastShare` of the moving bodies still fall or fly faster than
    // `settleFastSpeed` (m/s), a burst's step solves only `settleFastIterations` times: a pile
    // still in the air needs no resting accuracy, and it gets the full count as it comes to rest.
    int settleFastIterations = 5;
    float settleFastSpeed = 0.5f;
    float settleFastShare = 0.1f;
};

class PhysicsWorld : public EngineModule {
public:
    static constexpr float kMaxRayDistance = 1.0e5f;  // longer rays are cut to this length

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world (made on first use).
    static PhysicsWorld& Get();

    int Order() const override { return -100; }
    void OnPhysicsStep(float dt) override;
    void OnLateUpdate() override { PublishPoses(); }

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    // Automatic stepping on (default) or off; off, the world moves only through Simulate.
    bool AutoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool automatic) { autoSimulation_ = automatic; }
    // One step of `step` seconds (nothing for step <= 0).
    void Simulate(float step);
    // Steps of `step` seconds until `maxSteps` are done or their work (LastStepWork, at least 1
    // a step) reaches `workBudget`; returns the steps taken. What changed in the scene is picked
    // up once, before the first of them: nothing else runs in between.
    int Simulate(float step, int maxSteps, int workBudget);

    // A settling burst: the steps between BeginSettling and EndSettling settle a freshly dropped
    // pile nobody watches. Bullet puts a whole island of touching bodies to sleep only when every
    // body of it is calm, so one part still rocking keeps a pile of ninety simulated; during a
    // burst a body at rest is held where it lies on its own (the others meet it as they meet the
    // board), and a step in which no body can move changes nothing and is skipped. At rest is
    // strict (see PhysicsTuning's settle fields): nearly still for a while, touching nothing that
    // still moves, and not sunk into anything, so that nothing is frozen mid-slide or leaning on
    // a part that goes on rolling, and no overlap is kept to spring apart when the pile is woken.
    // EndSettling lets every held body go again, asleep where it lies, and stops what still
    // moves.
    void BeginSettling();
    void EndSettling();
    bool Settling() const { return settling_; }
    // Steps of the last burst that Bullet simulated (the others had nothing left to move).
    int SettlingStepsRun() const { return settlingStepsRun_; }
    // What the last step cost, in bodies that moved and in touching pairs with one of them.
    int LastStepWork() const { return lastStepWork_; }
    // A burst takes many steps in a frame, and only the last pose of the frame is ever seen: its
    // steps leave the poses in Bullet, and this writes them to the bodies' transforms. It runs
    // at the end of the burst and at every late update; a burst over several frames calls it
    // before it waits for the next one. Outside a burst every step writes its poses.
    void PublishPoses();
    // Picks up transform, layer and collider changes now (steps and queries do this themselves).
    void SyncTransforms();

    // Layer collision matrix; every pair collides by default.
    void SetLayerCollision(int a, int b, bool enabled);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
    bool GetLayerCollision(int a, int b) const;
    void ResetLayerCollisions();

    // Whether ray casts and overlaps report triggers (default true).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The nearest collider on a layer in `layerMask` along the ray within `maxDistance`.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& out);
    bool Raycast(const Ray& ray, RaycastHit& out,
                 float maxDistance = std::numeric_limits<float>::max(),
                 std::uint32_t layerMask = Layers::kEverything) {
        return Raycast(ray, maxDistance, layerMask, out);
    }
    // Every collider on a layer in `layerMask` touching the sphere, in creation order. Each
    // collider of a body counts on its own.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         std::uint32_t layerMask = Layers::kEverything);

    const PhysicsTuning& Tuning() const { return tuning_; }
    void SetTuning(const PhysicsTuning& tuning);

    // Bodies and colliders taking part (after the last step or query).
    int BodyCount() const;
    int ActiveBodyCount() const;

private:
    friend class Rigidbody;
    friend class Collider;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkStructureDirty() { structureDirty_ = true; }
    void SetKinematicInWorld(Rigidbody& body, bool kinematic);

    void Sync();
    void ResolveAttachments();
    void Attach(Collider& c, Rigidbody* body);
    void SyncBody(Rigidbody& body);
    void RebuildBodyShape(Rigidbody& body);
    void SyncStandalone(Collider& c);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void Step(float step);  // one step, the scene already picked up
    void MarkMoving();
    void WritePose(Rigidbody& body);
    void HoldCalmBodies(float step);
    void ApplySleepThresholds(Rigidbody& body);
    void ApplyRollingFriction(Rigidbody& body);
    void ApplySolverSettings();  // iterations and split impulse, as in a burst or in play
    void Hold(Rigidbody& body);
    void LetGo(Rigidbody& body);
    bool AnyBodyCanMove() const;
    void WakeContacts(const void* object);
    std::uint32_t RowsFor(std::uint32_t layerBits) const;
    Collider* ColliderOf(const void* object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Rigidbody*> bodies_;      // registered, in registration order
    std::vector<Collider*> colliders_;    // registered, in creation order
    std::uint32_t matrix_[Layers::kCount];
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    PhysicsTuning tuning_;
    bool autoSimulation_ = true;
    bool queriesHitTriggers_ = true;
    bool structureDirty_ = false;
    bool settling_ = false;
    int settlingStepsRun_ = 0;
    int lastStepWork_ = 0;
    bool posesPending_ = false;
    std::vector<float> scratch_;  // shape keys compared during a sync
};

}  // namespace engine
