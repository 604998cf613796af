#pragma once
// The reference a phase start is measured against: a Bullet world built by hand with Bullet's
// default settings, holding the same pile as the game's world at the moment it was spawned (the
// same shapes from the same templates, the same poses, masses and damping) and the board's
// static colliders, stepped the same number of steps of the same length.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace benchgame {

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
        for (engine::Collider* c : engine::Engine::Current().FindObjectsOfType<engine::Collider>()) {
            if (c->isTrigger || HasBodyAbove(*c) || !physics.GetLayerCollision(c->Layer(), partLayer)) continue;
            engine::Transform& ct = c->GetTransform();
            statics_.push_back({Bt(ct.TransformPoint(c->center), ct.Rotation()),
                                std::shared_ptr<btCollisionShape>(c->NewBulletShape())});
        }
    }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

    struct Result {
        double seconds = 0;  // the steps alone, without building or tearing down the world
        int awake = 0;       // bodies still awake after them
    };
    // Builds the world and runs `steps` steps of `step` seconds. Each part is the compound of
    // its colliders (a collider on a model child, as the templates have it), or with `direct`,
    // a lone collider at the body's origin is the body's own shape.
    Result Run(int steps, float step, const glm::vec3& gravity, bool direct = false) const {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
        std::vector<std::unique_ptr<btCompoundShape>> compounds;
        std::vector<std::unique_ptr<btRigidBody>> rigid;
        std::vector<std::unique_ptr<btCollisionObject>> fixed;
        for (const Shape& s : statics_) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(s.shape.get());
            o->setWorldTransform(s.local);
            world.addCollisionObject(o.get());
            fixed.push_back(std::move(o));
        }
        for (const Body& b : bodies_) {
            // A part's colliders sit on its model child: in Bullet, a compound of them.
            auto comp = std::make_unique<btCompoundShape>();
            for (const Shape& s : b.shapes) comp->addChildShape(s.local, s.shape.get());
            btCollisionShape* shape = comp.get();
            if (direct && b.shapes.size() == 1 && AtOrigin(b.shapes[0].local)) shape = b.shapes[0].shape.get();
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(b.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
            info.m_startWorldTransform = b.pose;
            info.m_linearDamping = b.linearDamping;
            info.m_angularDamping = b.angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            rigid.push_back(std::move(body));
            compounds.push_back(std::move(comp));
        }
        Result r;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) world.stepSimulation(step, 1, step);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (auto& b : rigid) r.awake += b->isActive() ? 1 : 0;
        for (auto& b : rigid) world.removeRigidBody(b.get());
        for (auto& o : fixed) world.removeCollisionObject(o.get());
        return r;
    }

private:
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
};

}  // namespace benchgame
