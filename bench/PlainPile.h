#pragma once
// The reference a phase start is measured against: a Bullet world built by hand, holding the same
// pile as the game's world at the moment it was spawned (the same shapes from the same templates,
// the same poses, masses and damping) and the board's static colliders, stepped the same number
// of steps of the same length; either with Bullet's default settings or with the settings of our
// world (nothing held, every step simulated).
//
// It also judges a pile: built at given poses in a fresh world, how deep its parts lie in one
// another and in the board, how high it stands, and how many parts move once every body is woken.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Bullet keeps the time a body must rest before sleeping as a global: a plain world sets its own
// for its run and gives the engine's back afterwards.
extern btScalar gDeactivationTime;

namespace benchgame {

// How a plain world is set up.
struct PlainSettings {
    int solverIterations = 10;
    float timeToSleep = 2.0f;          // Bullet's default
    bool updateSleepingAabbs = true;   // Bullet refreshes every box each step
    float rollingFriction = 0.0f;
    bool splitImpulse = true;
    bool direct = false;               // a lone collider at the body's origin is the body's own shape
    float linearSleepThreshold = 0.8f, angularSleepThreshold = 1.0f;
    bool boxesRoll = true;             // false: a lone box has no rolling friction, as in our burst

    static PlainSettings Defaults(bool direct) {
        PlainSettings s;
        s.direct = direct;
        return s;
    }
    // Our world's tuning (its contact solving as in a burst), with nothing held and no step skipped.
    static PlainSettings Tuned(const engine::PhysicsTuning& t) {
        PlainSettings s;
        s.solverIterations = t.solverIterations;
        s.timeToSleep = t.timeToSleep;
        s.updateSleepingAabbs = t.updateSleepingAabbs;
        s.rollingFriction = t.rollingFriction;
        s.splitImpulse = t.settleSplitImpulse;  // the burst's
        s.direct = t.directShapes;
        s.linearSleepThreshold = t.linearSleepThreshold;
        s.angularSleepThreshold = t.angularSleepThreshold;
        s.boxesRoll = false;
        return s;
    }
};

// How well a pile lies.
struct PileQuality {
    int deepContacts = 0;     // touching pairs (part-part or part-board) deeper than 1 cm
    float deepestCm = 0;      // the deepest of them, in cm
    int movedAfterWake = 0;   // parts that move more than 5 cm in the second after every body is woken
    float highestM = 0;       // the highest top of a part above the floor's top, in m

    bool AtLeastAsGoodAs(const PileQuality& o) const {
        return deepContacts <= o.deepContacts && deepestCm <= o.deepestCm + 0.05f &&
               movedAfterWake <= o.movedAfterWake;
    }
};

class PlainPile {
public:
    struct Shape {
        btTransform local;  // in the body's space (world space for a static collider)
        std::shared_ptr<btCollisionShape> shape;
    };
    struct Body {
        btTransform pose;
        float mass = 1.0f;
        float linearDamping = 0.0f, angularDamping = 0.0f;
        std::vector<Shape> shapes;
    };

    // Copies the bodies and the colliders that meet them from the running engine's scene now.
    void Capture(int partLayer) {
        bodies_.clear();
        statics_.clear();
        auto& physics = engine::PhysicsWorld::Get();
        for (engine::Rigidbody* rb : engine::Engine::Current().FindObjectsOfType<engine::Rigidbody>()) {
            if (rb->IsKinematic()) continue;
            engine::Transform& t = rb->GetTransform();
            Body b;
            b.pose = Bt(t.Position(), t.Rotation());
            b.mass = rb->Mass();
            b.linearDamping = Damping(rb->Drag());
            b.angularDamping = Damping(rb->AngularDrag());
            glm::quat inv = glm::inverse(t.Rotation());
            for (engine::Collider* c : rb->Owner().GetComponentsInChildren<engine::Collider>()) {
                if (c->isTrigger || !c->IsActiveAndEnabled()) continue;
                engine::Transform& ct = c->GetTransform();
                b.shapes.push_back({Bt(inv * (ct.TransformPoint(c->center) - t.Position()), inv * ct.Rotation()),
                                    std::shared_ptr<btCollisionShape>(c->NewBulletShape())});
            }
            if (!b.shapes.empty()) bodies_.push_back(std::move(b));
        }
        floorTop_ = -1e30f;
        for (engine::Collider* c : engine::Engine::Current().FindObjectsOfType<engine::Collider>()) {
            if (c->isTrigger || HasBodyAbove(*c) || !physics.GetLayerCollision(c->Layer(), partLayer)) continue;
            engine::Transform& ct = c->GetTransform();
            statics_.push_back({Bt(ct.TransformPoint(c->center), ct.Rotation()),
                                std::shared_ptr<btCollisionShape>(c->NewBulletShape())});
            if (c->Owner().Name() == "Floor") floorTop_ = c->Bounds().Max().y;
        }
    }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    bool HasFloor() const { return floorTop_ > -1e29f; }
    const std::vector<btTransform> SpawnPoses() const {
        std::vector<btTransform> poses;
        for (const Body& b : bodies_) poses.push_back(b.pose);
        return poses;
    }

    struct Result {
        double seconds = 0;  // the steps alone, without building or tearing down the world
        int awake = 0;       // bodies still awake after them
        std::vector<btTransform> poses;  // where the bodies came to lie
    };
    // Builds the world at the captured poses and runs `steps` steps of `step` seconds. Each part
    // is the compound of its colliders (a collider on a model child, as the templates have it),
    // or with `direct`, a lone collider at the body's origin is the body's own shape.
    Result Run(int steps, float step, const glm::vec3& gravity, const PlainSettings& settings) const {
        World w(*this, settings, gravity, SpawnPoses());
        Result r;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) w.world.stepSimulation(step, 1, step);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (auto& b : w.rigid) {
            r.awake += b->isActive() ? 1 : 0;
            r.poses.push_back(b->getWorldTransform());
        }
        return r;
    }
    Result Run(int steps, float step, const glm::vec3& gravity, bool direct = false) const {
        return Run(steps, step, gravity, PlainSettings::Defaults(direct));
    }

    // The captured pile at `poses` (one per captured body), judged in a world with `settings`:
    // its contacts as they stand, its height, then one second of steps of `step` with every body
    // awake, counting the parts that travel more than 5 cm.
    PileQuality Judge(const std::vector<btTransform>& poses, float step, const glm::vec3& gravity,
                      const PlainSettings& settings) const {
        PileQuality q;
        if (poses.size() != bodies_.size()) return q;
        PlainSettings play = settings;  // woken, the pile is in play: as our world plays
        play.boxesRoll = true;
        play.splitImpulse = true;
        World w(*this, play, gravity, poses);
        w.world.performDiscreteCollisionDetection();
        // A touching pair is as deep as its deepest point.
        std::map<std::pair<const void*, const void*>, float> pairs;
        btDispatcher* d = w.world.getDispatcher();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k) {
                float dist = m->getContactPoint(k).getDistance();
                auto key = std::minmax<const void*>(m->getBody0(), m->getBody1());
                auto [it, fresh] = pairs.emplace(key, dist);
                if (!fresh) it->second = std::min(it->second, dist);
            }
        }
        for (const auto& [key, dist] : pairs) {
            if (dist < -0.01f) ++q.deepContacts;
            q.deepestCm = std::max(q.deepestCm, -dist * 100.0f);
        }
        for (auto& b : w.rigid) {
            btVector3 lo, hi;
            b->getAabb(lo, hi);
            q.highestM = std::max(q.highestM, static_cast<float>(hi.y()) - floorTop_);
        }
        for (auto& b : w.rigid) b->activate(true);
        const int steps = static_cast<int>(std::lround(1.0 / step));
        for (int i = 0; i < steps; ++i) w.world.stepSimulation(step, 1, step);
        for (std::size_t i = 0; i < w.rigid.size(); ++i)
            if ((w.rigid[i]->getWorldTransform().getOrigin() - poses[i].getOrigin()).length() > 0.05f)
                ++q.movedAfterWake;
        return q;
    }

private:
    // A plain Bullet world holding the captured board and bodies at `poses`.
    struct World {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
        std::vector<std::unique_ptr<btCompoundShape>> compounds;
        std::vector<std::unique_ptr<btRigidBody>> rigid;
        std::vector<std::unique_ptr<btCollisionObject>> fixed;
        btScalar enginesSleepTime;

        World(const PlainPile& pile, const PlainSettings& s, const glm::vec3& gravity,
              const std::vector<btTransform>& poses)
            : enginesSleepTime(gDeactivationTime) {
            gDeactivationTime = s.timeToSleep;
            world.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
            world.getSolverInfo().m_numIterations = s.solverIterations;
            world.getSolverInfo().m_splitImpulse = s.splitImpulse ? 1 : 0;
            world.setForceUpdateAllAabbs(s.updateSleepingAabbs);
            for (const Shape& sh : pile.statics_) {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(sh.shape.get());
                o->setWorldTransform(sh.local);
                world.addCollisionObject(o.get());
                fixed.push_back(std::move(o));
            }
            for (std::size_t i = 0; i < pile.bodies_.size(); ++i) {
                const Body& b = pile.bodies_[i];
                // A part's colliders sit on its model child: in Bullet, a compound of them.
                auto comp = std::make_unique<btCompoundShape>();
                for (const Shape& sh : b.shapes) comp->addChildShape(sh.local, sh.shape.get());
                btCollisionShape* shape = comp.get();
                if (s.direct && b.shapes.size() == 1 && AtOrigin(b.shapes[0].local)) shape = b.shapes[0].shape.get();
                btVector3 inertia(0, 0, 0);
                shape->calculateLocalInertia(b.mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
                info.m_startWorldTransform = poses[i];
                info.m_linearDamping = b.linearDamping;
                info.m_angularDamping = b.angularDamping;
                const bool box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
                const float rolling = box && !s.boxesRoll ? 0.0f : s.rollingFriction;
                info.m_rollingFriction = rolling;
                info.m_spinningFriction = rolling;
                info.m_linearSleepingThreshold = s.linearSleepThreshold;
                info.m_angularSleepingThreshold = s.angularSleepThreshold;
                auto body = std::make_unique<btRigidBody>(info);
                world.addRigidBody(body.get());
                rigid.push_back(std::move(body));
                compounds.push_back(std::move(comp));
            }
        }
        ~World() {
            for (auto& b : rigid) world.removeRigidBody(b.get());
            for (auto& o : fixed) world.removeCollisionObject(o.get());
            gDeactivationTime = enginesSleepTime;
        }
    };

    static btTransform Bt(const glm::vec3& p, const glm::quat& q) {
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    }
    static bool AtOrigin(const btTransform& t) {
        return t.getOrigin().length() < 1e-5f && std::abs(std::abs(t.getRotation().getW()) - 1.0f) < 1e-5f;
    }
    static float Damping(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }
    static bool HasBodyAbove(engine::Collider& c) {
        for (engine::Transform* t = &c.GetTransform(); t; t = t->Parent())
            if (t->Owner().GetComponent<engine::Rigidbody>()) return true;
        return false;
    }
    std::vector<Body> bodies_;
    std::vector<Shape> statics_;
    float floorTop_ = -1e30f;
};

}  // namespace benchgame
