#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Bullet keeps the time a body must rest before sleeping, and the master switch, as globals.
extern btScalar gDeactivationTime;
extern bool gDisableDeactivation;

namespace engine {
using namespace physics_detail;

namespace {

// Pairs form only between bodies whose layers the matrix lets collide, never with triggers,
// never between two bodies that cannot move, never inside one body.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const PhysicsProxy*>(o0->getUserPointer());
        auto* b = static_cast<const PhysicsProxy*>(o1->getUserPointer());
        if (!a || !b) return false;
        if (a->trigger || b->trigger) return false;
        if (!a->dynamic && !b->dynamic) return false;
        return (a->layerBits & b->collidesWith) != 0 && (b->layerBits & a->collidesWith) != 0;
    }
};

// A fingerprint of a transform's place in the hierarchy and of every local pose from it up to
// (not including) `stop`: it changes whenever any of them is set or re-parented.
std::uint64_t ChainStamp(const Transform* t, const Transform* stop) {
    std::uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->Parent()) {
        h = (h ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->Version()) * 1099511628211ull;
    }
    return h;
}

bool Doomed(const Component& c) { return c.IsDestroying() || c.Owner().IsDestroying(); }

std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < Layers::kCount ? (1u << layer) : 0u;
}

bool NearlyIdentity(const glm::vec3& p, const glm::quat& r) {
    return glm::length(p) < 1e-6f && std::abs(std::abs(r.w) - 1.0f) < 1e-6f;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
    SetTuning(tuning_);
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* b : bodies_) {
        b->poseDirty_ = false;  // no transform is written while the world goes
        RemoveBody(*b);
        b->registered_ = false;
        for (Collider* c : b->members_) c->body_ = nullptr;
        b->members_.clear();
    }
    for (Collider* c : colliders_) {
        RemoveStandalone(*c);
        c->registered_ = false;
    }
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    filter_.reset();
    dispatcher_.reset();
    config_.reset();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Module<PhysicsWorld>(); }

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (autoSimulation_) Simulate(dt);
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) b->ApplyGravity();  // sleeping bodies too
}

void PhysicsWorld::SetTuning(const PhysicsTuning& t) {
    tuning_ = t;
    ApplySolverSettings();
    world_->setForceUpdateAllAabbs(t.updateSleepingAabbs);
    gDeactivationTime = t.timeToSleep;
    gDisableDeactivation = !t.sleeping;
    config_->setConvexConvexMultipointIterations(t.convexMultipointIterations, 3);
    config_->setPlaneConvexMultipointIterations(t.convexMultipointIterations, 3);
    for (Rigidbody* b : bodies_) {
        ApplySleepThresholds(*b);
        b->shapeDirty_ = true;
    }
}

void PhysicsWorld::ApplySolverSettings() {
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = std::max(1, settling_ ? tuning_.settleSolverIterations : tuning_.solverIterations);
    info.m_splitImpulse = (settling_ ? tuning_.settleSplitImpulse : tuning_.splitImpulse) ? 1 : 0;
}

void PhysicsWorld::ApplyRollingFriction(Rigidbody& b) {
    const bool box = b.shape_ && b.shape_->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const float rolling = settling_ && box ? 0.0f : tuning_.rollingFriction;
    b.body_->setRollingFriction(rolling);
    b.body_->setSpinningFriction(rolling);
}

void PhysicsWorld::ApplySleepThresholds(Rigidbody& b) {
    if (settling_)
        b.body_->setSleepingThresholds(tuning_.settleLinearThreshold, tuning_.settleAngularThreshold);
    else
        b.body_->setSleepingThresholds(tuning_.linearSleepThreshold, tuning_.angularSleepThreshold);
}

// ---- layers --------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool enabled) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Warning("physics: layer collision for a layer out of range ignored");
        return;
    }
    if (enabled) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsWorld::ResetLayerCollisions() {
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
}

std::uint32_t PhysicsWorld::RowsFor(std::uint32_t bits) const {
    std::uint32_t rows = 0;
    for (int l = 0; bits; ++l, bits >>= 1)
        if (bits & 1u) rows |= matrix_[l];
    return rows;
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    b.doomed_ = false;
    b.shapeDirty_ = true;
    b.justAdded_ = true;
    ApplySleepThresholds(b);
    b.ApplyGravity();
    bodies_.push_back(&b);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b.registered_) return;
    RemoveBody(b);
    b.registered_ = false;
    for (Collider* c : b.members_) c->body_ = nullptr;
    b.members_.clear();
    std::fill(b.parts_.begin(), b.parts_.end(), nullptr);
    b.shapeDirty_ = true;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    structureDirty_ = true;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.doomed_ = false;
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), &c,
                               [](Collider* x, Collider* y) { return x->InstanceId() < y->InstanceId(); });
    colliders_.insert(at, &c);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.registered_) return;
    Attach(c, nullptr);
    RemoveStandalone(c);
    c.registered_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
    if (c.body_ == body) return;
    if (Rigidbody* old = c.body_) {
        auto& m = old->members_;
        m.erase(std::remove(m.begin(), m.end(), &c), m.end());
        std::replace(old->parts_.begin(), old->parts_.end(), &c, static_cast<Collider*>(nullptr));
        old->shapeDirty_ = true;
    }
    c.body_ = body;
    if (body) {
        RemoveStandalone(c);
        auto& m = body->members_;
        auto at = std::lower_bound(m.begin(), m.end(), &c, [](Collider* x, Collider* y) {
            return x->InstanceId() < y->InstanceId();
        });
        m.insert(at, &c);
        body->shapeDirty_ = true;
    } else {
        c.shape_.reset();  // rebuilt as a standalone object at the next sync
    }
}

void PhysicsWorld::SetKinematicInWorld(Rigidbody& b, bool kinematic) {
    RemoveBody(b);
    b.kinematic_ = kinematic;
    if (!kinematic) {
        b.body_->setLinearVelocity(btVector3(0, 0, 0));
        b.body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.ApplyMassProps();
    AddBody(b);
}

// ---- Bullet membership ---------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.inWorld_ || !b.registered_ || b.doomed_ || !b.shape_) return;
    btRigidBody* body = b.body_.get();
    b.proxy_.dynamic = !b.kinematic_;
    ApplyRollingFriction(b);
    b.ApplyMassProps();
    world_->addRigidBody(body);
    if (b.kinematic_) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    b.ApplyGravity();
    b.inWorld_ = true;
}

void PhysicsWorld::WakeContacts(const void* object) {
    // Bullet forgets the contacts of an object it removes; whatever rested on it would stay
    // asleep in mid-air, so wake it first.
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a == object) const_cast<btCollisionObject*>(b)->activate();
        else if (b == object) const_cast<btCollisionObject*>(a)->activate();
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.inWorld_) return;
    WritePose(b);  // it leaves where Bullet last put it
    if (b.held_) {
        // Leaves as the dynamic body it is; whoever adds it back gets it moving.
        b.held_ = false;
        b.proxy_.dynamic = !b.kinematic_;
        b.ApplyMassProps();
    }
    WakeContacts(b.body_.get());
    world_->removeRigidBody(b.body_.get());
    b.inWorld_ = false;
}

void PhysicsWorld::AddStandalone(Collider& c) {
    if (c.inWorld_ || !c.object_ || !c.shape_) return;
    world_->addCollisionObject(c.object_.get());
    // As Bullet does for static bodies: a static object never wakes a pair by itself, so
    // sleeping parts resting on the board cost nothing.
    c.object_->forceActivationState(ISLAND_SLEEPING);
    c.inWorld_ = true;
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (!c.inWorld_) return;
    WakeContacts(c.object_.get());
    world_->removeCollisionObject(c.object_.get());
    c.inWorld_ = false;
}

// ---- sync ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(); }

namespace {
Rigidbody* FindBody(Collider& c) {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (Rigidbody* b : t->Owner().GetComponents<Rigidbody>())
            if (b->IsActiveAndEnabled() && !Doomed(*b)) return b;
    return nullptr;
}
}  // namespace

void PhysicsWorld::ResolveAttachments() {
    structureDirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* target = nullptr;
        if (!c->doomed_ && !c->isTrigger) {
            target = FindBody(*c);
            if (target && !target->registered_) target = nullptr;
        }
        Attach(*c, target);
        if (c->doomed_ || (c->isTrigger != c->builtTrigger_)) {
            RemoveStandalone(*c);
            c->shape_.reset();
        }
        c->builtTrigger_ = c->isTrigger;
    }
}

void PhysicsWorld::Sync() {
    // Bodies whose objects wait for destruction leave the simulation now, not at the end of
    // the frame (a new pile settled in the same frame must not meet the old one).
    for (Rigidbody* b : bodies_) {
        if (!b->doomed_ && Doomed(*b)) {
            b->doomed_ = true;
            RemoveBody(*b);
            structureDirty_ = true;
        }
    }
    for (Collider* c : colliders_) {
        bool doomed = Doomed(*c);
        if (doomed != c->doomed_) {
            c->doomed_ = doomed;
            structureDirty_ = true;
        } else if (doomed) {
            continue;
        } else if (c->isTrigger != c->builtTrigger_) {
            structureDirty_ = true;
        } else if (c->body_) {
            if (!c->GetTransform().IsChildOf(c->body_->GetTransform())) structureDirty_ = true;
        } else if (!c->isTrigger && ChainStamp(&c->GetTransform(), nullptr) != c->stamp_ &&
                   FindBody(*c)) {
            structureDirty_ = true;  // a static collider moved under a body
        }
    }
    if (structureDirty_) ResolveAttachments();
    for (Rigidbody* b : bodies_)
        if (!b->doomed_) SyncBody(*b);
    for (Collider* c : colliders_)
        if (!c->body_ && !c->doomed_) SyncStandalone(*c);
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    Transform& t = b.GetTransform();
    std::uint64_t stamp = ChainStamp(&t, nullptr);
    bool moved = stamp != b.stamp_ || b.justAdded_;
    if (moved) b.poseDirty_ = false;  // code placed it: that pose wins over a step's not yet written
    std::uint32_t bits = 0;
    std::vector<float>& key = scratch_;
    for (Collider* c : b.members_) {
        bits |= LayerBit(c->Layer());
        if (b.shapeDirty_) continue;
        if (ChainStamp(&c->GetTransform(), &t) != c->stamp_) {
            b.shapeDirty_ = true;
            continue;
        }
        c->ShapeKey(key);
        if (key != c->builtKey_) b.shapeDirty_ = true;
    }
    if (!b.shapeDirty_ && moved && t.LossyScale() != b.scale_) b.shapeDirty_ = true;
    std::uint32_t rows = RowsFor(bits);
    if (b.held_ && moved && b.inWorld_) LetGo(b);  // code moved it: it moves on its own again
    if (b.shapeDirty_) {
        b.proxy_.layerBits = bits;
        b.proxy_.collidesWith = rows;
        RebuildBodyShape(b);
    } else if (bits != b.proxy_.layerBits || rows != b.proxy_.collidesWith) {
        // Re-entering the world re-runs the pair filter against everything nearby.
        b.proxy_.layerBits = bits;
        b.proxy_.collidesWith = rows;
        RemoveBody(b);
        if (!b.kinematic_) b.body_->activate();
    }
    AddBody(b);
    if (moved && b.inWorld_) {
        btTransform tr = ToBt(t.Position(), t.Rotation());
        btRigidBody* body = b.body_.get();
        body->setWorldTransform(tr);
        if (!b.kinematic_ || b.justAdded_) {
            // Teleport: no swept motion; a kinematic body keeps its previous pose here so the
            // step derives its velocity from the move.
            body->setInterpolationWorldTransform(tr);
            if (!b.kinematic_) body->activate();
        }
        world_->updateSingleAabb(body);
        b.stamp_ = stamp;
        b.justAdded_ = false;
    }
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& b) {
    Transform& t = b.GetTransform();
    glm::vec3 bp = t.Position();
    glm::quat inv = glm::inverse(t.Rotation());
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> locals;
    std::vector<Collider*> parts;
    for (Collider* c : b.members_) {
        Transform& ct = c->GetTransform();
        c->ShapeKey(c->builtKey_);
        c->stamp_ = ChainStamp(&ct, &t);
        c->builtScale_ = ct.LossyScale();
        auto shape = c->MakeShape(glm::abs(c->builtScale_));
        if (!shape) continue;
        if (shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) shape->setMargin(tuning_.hullMargin);
        glm::vec3 rel = inv * (ct.TransformPoint(c->center) - bp);
        glm::quat relRot = inv * ct.Rotation();
        locals.push_back(ToBt(rel, relRot));
        shapes.push_back(std::move(shape));
        parts.push_back(c);
    }
    bool wasIn = b.inWorld_;
    RemoveBody(b);
    std::unique_ptr<btCollisionShape> root;
    bool compound = false;
    glm::vec3 inertia(1.0f);
    if (shapes.empty()) {
        root = std::make_unique<btEmptyShape>();
        inertia = glm::vec3(0.1f);
    } else {
        const btTransform& l0 = locals[0];
        bool direct = tuning_.directShapes && shapes.size() == 1 &&
                      NearlyIdentity(ToGlm(l0.getOrigin()), ToGlm(l0.getRotation()));
        if (direct) {
            root = std::move(shapes[0]);
            shapes.clear();
        } else {
            auto comp = std::make_unique<btCompoundShape>(shapes.size() > 8, static_cast<int>(shapes.size()));
            for (std::size_t i = 0; i < shapes.size(); ++i) comp->addChildShape(locals[i], shapes[i].get());
            root = std::move(comp);
            compound = true;
        }
        btVector3 in;
        root->calculateLocalInertia(1.0f, in);
        inertia = ToGlm(in);
    }
    b.body_->setCollisionShape(root.get());
    b.shape_ = std::move(root);
    b.childShapes_ = std::move(shapes);
    b.parts_ = std::move(parts);
    b.compound_ = compound;
    b.localInertia_ = inertia;
    b.scale_ = t.LossyScale();
    b.shapeDirty_ = false;
    b.ApplyMassProps();
    if (wasIn) AddBody(b);
    if (b.shape_->getShapeType() == EMPTY_SHAPE_PROXYTYPE) b.proxy_.layerBits = 0;
}

void PhysicsWorld::SyncStandalone(Collider& c) {
    Transform& t = c.GetTransform();
    std::uint64_t stamp = ChainStamp(&t, nullptr);
    std::uint32_t bits = LayerBit(c.Layer());
    std::uint32_t rows = RowsFor(bits);
    std::vector<float>& key = scratch_;
    c.ShapeKey(key);
    bool moved = stamp != c.stamp_ || !c.shape_;
    bool rebuild = !c.shape_ || key != c.builtKey_ || (moved && t.LossyScale() != c.builtScale_);
    if (rebuild) {
        RemoveStandalone(c);
        c.builtKey_ = key;
        c.builtScale_ = t.LossyScale();
        c.shape_ = c.MakeShape(glm::abs(c.builtScale_));
        if (!c.shape_) return;
        if (c.shape_->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) c.shape_->setMargin(tuning_.hullMargin);
        if (!c.object_) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setUserPointer(&c.proxy_);
        }
        c.object_->setCollisionShape(c.shape_.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object_->setCollisionFlags(flags);
        c.proxy_.trigger = c.isTrigger;
        c.proxy_.dynamic = false;
        moved = true;
    }
    if (bits != c.proxy_.layerBits || rows != c.proxy_.collidesWith) {
        c.proxy_.layerBits = bits;
        c.proxy_.collidesWith = rows;
        RemoveStandalone(c);
    }
    if (moved) {
        c.object_->setWorldTransform(ToBt(t.TransformPoint(c.center), t.Rotation()));
        c.stamp_ = stamp;
        if (c.inWorld_) world_->updateSingleAabb(c.object_.get());
    }
    AddStandalone(c);
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float step) {
    lastStepWork_ = 0;
    if (!(step > 0.0f)) return;
    Sync();
    Step(step);
}

int PhysicsWorld::Simulate(float step, int maxSteps, int workBudget) {
    lastStepWork_ = 0;
    if (!(step > 0.0f) || maxSteps <= 0) return 0;
    Sync();
    int steps = 0, work = 0;
    while (steps < maxSteps && work < workBudget) {
        Step(step);
        ++steps;
        work += std::max(1, lastStepWork_);
    }
    return steps;
}

void PhysicsWorld::Step(float step) {
    lastStepWork_ = 0;
    if (settling_ && !AnyBodyCanMove()) return;  // the rest of the burst changes nothing
    if (settling_) {
        int moving = 0, fast = 0;
        const float fastSpeed = tuning_.settleFastSpeed * tuning_.settleFastSpeed;
        for (const Rigidbody* b : bodies_) {
            if (!b->inWorld_ || b->held_ || b->kinematic_ || !b->body_->isActive()) continue;
            ++moving;
            fast += b->body_->getLinearVelocity().length2() > fastSpeed ? 1 : 0;
        }
        const bool inTheAir = fast > tuning_.settleFastShare * moving;
        world_->getSolverInfo().m_numIterations =
            std::max(1, inTheAir ? tuning_.settleFastIterations : tuning_.settleSolverIterations);
    }
    MarkMoving();  // what falls asleep in this step still moved in it
    world_->stepSimulation(step, 0, step);
    MarkMoving();
    if (!settling_) PublishPoses();
    lastStepWork_ = ActiveBodyCount();
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0 && (m->getBody0()->isActive() || m->getBody1()->isActive())) ++lastStepWork_;
    }
    if (settling_) {
        ++settlingStepsRun_;
        if (tuning_.holdCalmWhileSettling) HoldCalmBodies(step);
    }
}

void PhysicsWorld::BeginSettling() {
    if (settling_) return;
    settling_ = true;
    settlingStepsRun_ = 0;
    ApplySolverSettings();
    for (Rigidbody* b : bodies_) {
        b->calmTime_ = 0.0f;
        ApplySleepThresholds(*b);
        ApplyRollingFriction(*b);
    }
}

void PhysicsWorld::EndSettling() {
    if (!settling_) return;
    settling_ = false;
    PublishPoses();
    ApplySolverSettings();
    for (Rigidbody* b : bodies_) {
        ApplySleepThresholds(*b);
        ApplyRollingFriction(*b);
        if (b->held_) {
            LetGo(*b);
        } else if (b->inWorld_ && !b->kinematic_ && b->body_->isActive()) {
            // What still moves after the burst stops where it is, as the phase start stops it.
            b->body_->setLinearVelocity(btVector3(0, 0, 0));
            b->body_->setAngularVelocity(btVector3(0, 0, 0));
            b->body_->forceActivationState(ISLAND_SLEEPING);
        }
    }
}

bool PhysicsWorld::AnyBodyCanMove() const {
    for (const Rigidbody* b : bodies_)
        if (b->inWorld_ && !b->held_ && (b->kinematic_ || b->body_->isActive())) return true;
    return false;
}

void PhysicsWorld::HoldCalmBodies(float step) {
    if (!tuning_.sleeping) return;
    const float lin = tuning_.settleLinearThreshold * tuning_.settleLinearThreshold;
    const float ang = tuning_.settleAngularThreshold * tuning_.settleAngularThreshold;
    bool anyCalm = false;
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || b->held_) continue;
        btRigidBody* body = b->body_.get();
        if (!body->isActive()) continue;
        bool calm = body->getLinearVelocity().length2() < lin && body->getAngularVelocity().length2() < ang;
        b->calmTime_ = calm ? b->calmTime_ + step : 0.0f;
        b->carried_ = false;
        b->depth_ = 0.0f;
        anyCalm = anyCalm || b->calmTime_ >= tuning_.settleCalmTime;
    }
    if (!anyCalm) return;
    // What each body touches: whether something carries it, whether all it touches is still or
    // calm (a body leaning on one that still moves must wait for it), how deep it lies.
    auto bodyOf = [](const btCollisionObject* o) -> Rigidbody* {
        auto* p = static_cast<const PhysicsProxy*>(o->getUserPointer());
        return p ? p->body : nullptr;
    };
    const float calmTime = tuning_.settleCalmTime;
    auto settled = [calmTime](const Rigidbody* r) {
        return !r || r->held_ || r->kinematic_ || !r->body_->isActive() || r->calmTime_ >= calmTime;
    };
    for (Rigidbody* b : bodies_) b->moving_ = false;
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        float deepest = 0.0f;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            float d = m->getContactPoint(k).getDistance();
            if (d > 0.005f) continue;  // not touching yet
            touching = true;
            deepest = std::max(deepest, -d);
        }
        if (!touching) continue;
        Rigidbody* a = bodyOf(m->getBody0());
        Rigidbody* b = bodyOf(m->getBody1());
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (!self || self->held_) continue;
            self->depth_ = std::max(self->depth_, deepest);
            self->carried_ = true;
            if (!settled(other)) self->moving_ = true;
        }
    }
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || b->held_ || !b->body_->isActive()) continue;
        if (b->calmTime_ >= calmTime && b->carried_ && !b->moving_ && b->depth_ <= tuning_.settleMaxDepth)
            Hold(*b);
    }
}

void PhysicsWorld::Hold(Rigidbody& b) {
    btRigidBody* body = b.body_.get();
    world_->removeRigidBody(body);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->updateInertiaTensor();
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    b.proxy_.dynamic = false;
    b.held_ = true;
    world_->addRigidBody(body);
    body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::LetGo(Rigidbody& b) {
    btRigidBody* body = b.body_.get();
    world_->removeRigidBody(body);
    b.held_ = false;
    b.calmTime_ = 0.0f;
    b.proxy_.dynamic = !b.kinematic_;
    b.ApplyMassProps();
    world_->addRigidBody(body);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
    body->setDeactivationTime(0);
}

void PhysicsWorld::MarkMoving() {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || !b->body_->isActive()) continue;
        b->poseDirty_ = true;
        posesPending_ = true;
    }
}

void PhysicsWorld::PublishPoses() {
    if (!posesPending_) return;
    posesPending_ = false;
    for (Rigidbody* b : bodies_) WritePose(*b);
}

void PhysicsWorld::WritePose(Rigidbody& b) {
    if (!b.poseDirty_) return;
    b.poseDirty_ = false;
    if (!b.inWorld_ || b.kinematic_ || b.doomed_) return;
    const btTransform& tr = b.body_->getWorldTransform();
    Transform& t = b.GetTransform();
    t.SetPositionAndRotation(ToGlm(tr.getOrigin()), ToGlm(tr.getRotation()));
    b.stamp_ = ChainStamp(&t, nullptr);
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (Rigidbody* b : bodies_) n += b->inWorld_ ? 1 : 0;
    return n;
}

int PhysicsWorld::ActiveBodyCount() const {
    int n = 0;
    for (Rigidbody* b : bodies_)
        n += (b->inWorld_ && !b->kinematic_ && b->body_->isActive()) ? 1 : 0;
    return n;
}

// ---- queries -------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const void* object, int childIndex) const {
    auto* obj = static_cast<const btCollisionObject*>(object);
    auto* p = static_cast<const PhysicsProxy*>(obj->getUserPointer());
    if (!p) return nullptr;
    if (p->collider) return p->collider;
    if (!p->body) return nullptr;
    const Rigidbody& b = *p->body;
    if (b.compound_) {
        if (childIndex < 0 || childIndex >= static_cast<int>(b.parts_.size())) return nullptr;
        return b.parts_[childIndex];
    }
    return b.parts_.empty() ? nullptr : b.parts_[0];
}

namespace {
bool ProxyPasses(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = static_cast<const PhysicsProxy*>(obj->getUserPointer());
    return p && (p->layerBits & mask) != 0 && (triggers || !p->trigger);
}
}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& out) {
    out = RaycastHit{};
    if (!(maxDistance > 0.0f)) return false;
    float len = glm::length(ray.direction);
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    Sync();
    float distance = std::min(maxDistance, kMaxRayDistance);
    glm::vec3 dir = ray.direction / len;
    btVector3 from = ToBt(ray.origin);
    btVector3 to = ToBt(ray.origin + dir * distance);

    struct Callback : btCollisionWorld::RayResultCallback {
        const PhysicsWorld* world;
        std::uint32_t mask;
        bool triggers;
        Collider* hit = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ProxyPasses(proxy, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = world->ColliderOf(r.m_collisionObject, index);
            if (!c || !(LayerBit(c->Layer()) & mask)) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c;
            normal = normalInWorld ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.world = this;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    world_->rayTest(from, to, cb);
    if (!cb.hit) return false;
    out.collider = cb.hit;
    out.rigidbody = cb.hit->AttachedRigidbody();
    out.distance = cb.m_closestHitFraction * distance;
    out.point = ray.origin + dir * out.distance;
    btVector3 n = cb.normal;
    out.normal = n.length2() > 0 ? ToGlm(n.normalized()) : -dir;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                   std::uint32_t layerMask) {
    std::vector<Collider*> found;
    if (!(radius > 0.0f)) return found;
    Sync();
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const btCollisionObject* query;
        std::uint32_t mask;
        bool triggers;
        std::vector<Collider*>* found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ProxyPasses(proxy, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            if (cp.getDistance() > 1e-5f) return 0;
            bool firstIsQuery = w0->getCollisionObject() == query;
            const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
            int index = firstIsQuery ? index1 : index0;
            Collider* c = world->ColliderOf(other, index);
            if (c && (LayerBit(c->Layer()) & mask) &&
                std::find(found->begin(), found->end(), c) == found->end())
                found->push_back(c);
            return 0;
        }
    } cb;
    cb.world = this;
    cb.query = &query;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers_;
    cb.found = &found;
    world_->contactTest(&query, cb);
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

}  // namespace engine
