// Ray casts and sphere overlaps against colliders on layers.
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Registry.h"

using namespace engine;
using namespace physics_test;

namespace {

// Checks ray casts, sphere overlaps, collider bounds and settings read from data. Build lines up
// four unit boxes on one axis, each on a different layer, so a test can choose its target by the
// mask alone; tests that need other shapes or places make their own objects. The queries run
// straight after the objects are created or changed, with no step in between, so they rely on the
// world already reflecting the scene when it is asked.
class Queries : public PhysicsScene {
protected:
    // Along +z from the origin: a Default box at z=5, a Part body (collider on a child) at
    // z=10, a UI box at z=15, an Answer trigger at z=20.
    void Build() {
        StaticBox("Near", {0, 0, 5}, glm::vec3(1), 0);
        partBody_ = BoxBody("Part", {0, 0, 10}, glm::vec3(1), kPart);
        partBody_->SetUseGravity(false);
        StaticBox("Far", {0, 0, 15}, glm::vec3(1), kUI);
        StaticBox("Trigger", {0, 0, 20}, glm::vec3(1), kAnswer)->isTrigger = true;
    }
    Rigidbody* partBody_ = nullptr;
};

// The expected name is that of the object holding the collider, so the body called Part is listed
// as Model, the child its box sits on. The distance is not read when no hit is expected.
struct RayCase {
    const char* name;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    const char* hitObject;  // nullptr: no hit
    float distance;
};

}  // namespace

// A ray meets a unit box half a unit before its centre, so the box at 5 is hit at 4.5 and the one
// at 10 at 9.5, which a limit of 9 does not reach. Distances are in world units whatever the
// length of the direction: (0, 0, 3) still gives 14.5, not a third of it. A zero direction counts
// as a miss.
TEST_F(Queries, RaycastFindsNearestColliderOnMaskedLayers) {
    Build();
    const RayCase cases[] = {
        {"everything", {0, 0, 1}, 100, Layers::kEverything, "Near", 4.5f},
        {"part only", {0, 0, 1}, 100, 1u << kPart, "Model", 9.5f},
        {"ui only", {0, 0, 1}, 100, 1u << kUI, "Far", 14.5f},
        {"trigger seen", {0, 0, 1}, 100, 1u << kAnswer, "Trigger", 19.5f},
        {"too short", {0, 0, 1}, 9.0f, 1u << kPart, nullptr, 0},
        {"unnormalised direction", {0, 0, 3}, 100, 1u << kUI, "Far", 14.5f},
        {"unlimited length", {0, 0, 1}, std::numeric_limits<float>::max(), 1u << kUI, "Far", 14.5f},
        {"no layer", {0, 0, 1}, 100, 0u, nullptr, 0},
        {"away from everything", {0, 0, -1}, 100, Layers::kEverything, nullptr, 0},
        {"zero direction", {0, 0, 0}, 100, Layers::kEverything, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool any = Physics().Raycast(Ray{{0, 0, 0}, c.direction}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(any, c.hitObject != nullptr);
        if (!any) {
            // A miss leaves no collider to look at, so the loop moves on before the checks below
            // dereference it.
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.collider->Owner().Name(), c.hitObject);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +z, so the hit point's z equals the
        // distance, and the normal of the near face points back along -z.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(Queries, RaycastReportsTheBodyOfAChildCollider) {
    Build();
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << kPart, hit));
    EXPECT_EQ(hit.rigidbody, partBody_);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), partBody_);
    // The same hit is used again and still holds the Part body, so the null below shows that a
    // static hit overwrites the field.
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << kUI, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);  // static
}

TEST_F(Queries, TriggersCanBeLeftOutOfQueries) {
    Build();
    Physics().SetQueriesHitTriggers(false);
    RaycastHit hit;
    EXPECT_FALSE(Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << kAnswer, hit));
    // Nothing else stands within 1 of z = 20, so an empty list means that the trigger itself was
    // left out.
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 20}, 1.0f).empty());
}

TEST_F(Queries, RaycastPicksTheHitChildOfACompoundBody) {
    // Two children of one body on different layers: the mask chooses between them.
    auto* root = GameObject::Create("Body");
    root->GetTransform().SetPosition({0, 0, 10});
    root->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* front = GameObject::Create("Front", &root->GetTransform());
    front->SetLayer(kUI);
    front->GetTransform().SetLocalPosition({0, 0, -1});
    front->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* back = GameObject::Create("Back", &root->GetTransform());
    back->SetLayer(kPart);
    back->GetTransform().SetLocalPosition({0, 0, 1});
    // The box keeps its default size; the 10.5 expected below relies on that being one unit, since
    // its centre is at z = 11.
    back->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, Layers::kEverything, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Front");
    // The sphere's centre is at 10 - 1 = 9 and its radius is 0.5, so its surface is met at 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-2f);
    // The sphere still stands in the way, but the mask leaves it out and the ray goes on to the
    // box behind it.
    ASSERT_TRUE(Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << kPart, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Back");
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

TEST_F(Queries, OverlapSphereListsCollidersInCreationOrder) {
    // Created far to near, with a two-collider body in the middle: the order stays the creation
    // order whatever the distance, and each collider of the body counts.
    StaticBox("A", {1.5f, 0, 0}, glm::vec3(1), kPart);
    auto* body = GameObject::Create("Body");
    body->GetTransform().SetPosition({0, 0, 1});
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (const char* name : {"B1", "B2"}) {
        auto* child = GameObject::Create(name, &body->GetTransform());
        child->SetLayer(kPart);
        child->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    // B2 moves to z = 1.5 in the world, still inside the query sphere, so its place in the list
    // must not change with its distance.
    body->GetTransform().Find("B2")->SetLocalPosition({0, 0, 0.5f});
    StaticBox("C", {0, 0.2f, 0}, glm::vec3(0.5f), kPart);
    StaticBox("Masked", {0, 0, -1}, glm::vec3(1), kUI);
    StaticBox("Outside", {5, 0, 0}, glm::vec3(1), kPart);

    std::vector<std::string> names;
    // The second round asks again with nothing changed and expects the same list, with no
    // duplicates and no names in another order.
    for (int round = 0; round < 2; ++round) {
        names.clear();
        for (Collider* c : Physics().OverlapSphere({0, 0, 0}, 2.0f, 1u << kPart))
            names.push_back(c->Owner().Name());
        EXPECT_EQ(names, (std::vector<std::string>{"A", "B1", "B2", "C"})) << "round " << round;
    }
    // The origin lies inside C, whose box spans -0.05 to 0.45 in y, so the empty result comes from
    // the zero radius and not from an empty spot.
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 0}, 0.0f).empty());
}

TEST_F(Queries, BoundsFollowTheTransform) {
    auto* box = StaticBox("Box", {1, 2, 3}, {2, 4, 6});
    box->center = {0, 1, 0};
    box->GetTransform().SetLocalScale({2, 1, 1});
    // The centre's y is 2 + 1 = 3. The x extent is half of 2 * 2, so 2, and z spans 3 - 3 to 3 +
    // 3. The size, offset and scale set after creation all count.
    Aabb b = box->Bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.Min().z, 0.0f, 1e-5f);
    EXPECT_NEAR(b.Max().z, 6.0f, 1e-5f);
    box->GetTransform().SetEulerAngles({0, 90, 0});  // x and z swap
    // The box is fetched again because the earlier value is a copy that does not follow the turn.
    b = box->Bounds();
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
}

TEST_F(Queries, TemplatesSetColliderAndBodySettings) {
    auto* o = GameObject::Create("FromData");
    auto* box = o->AddComponent<BoxCollider>();
    auto* capsule = o->AddComponent<CapsuleCollider>();
    auto* hull = o->AddComponent<ConvexCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    // Looks the type and field up by name and hands the JSON to the field's reader, so a renamed
    // field fails here. A failed ASSERT leaves only this lambda, so the remaining settings and
    // checks still run.
    auto set = [](Component& c, const char* type, const char* field, const nlohmann::json& j) {
        const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName(type);
        ASSERT_NE(info, nullptr) << type;
        const FieldInfo* f = info->FindField(field);
        ASSERT_NE(f, nullptr) << type << "." << field;
        f->read(c, j, nullptr);
    };
    set(*box, "BoxCollider", "size", {1, 2, 3});
    set(*box, "BoxCollider", "center", {0, 0.5, 0});
    set(*box, "BoxCollider", "isTrigger", true);
    set(*capsule, "CapsuleCollider", "direction", 2);
    set(*capsule, "CapsuleCollider", "height", 3.0);
    set(*hull, "ConvexCollider", "points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    set(*body, "Rigidbody", "mass", 2.5);
    set(*body, "Rigidbody", "isKinematic", true);
    set(*body, "Rigidbody", "drag", 0.1);
    set(*body, "Rigidbody", "angularDrag", 0.2);
    set(*body, "Rigidbody", "useGravity", false);
    EXPECT_EQ(box->size, glm::vec3(1, 2, 3));
    EXPECT_EQ(box->center, glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_EQ(capsule->height, 3.0f);
    EXPECT_EQ(hull->HullPoints().size(), 4u);
    EXPECT_EQ(body->Mass(), 2.5f);
    EXPECT_TRUE(body->IsKinematic());
    // 0.1 and 0.2 have no exact binary form, so they are compared with a small tolerance, while
    // 2.5 above is exact.
    EXPECT_FLOAT_EQ(body->Drag(), 0.1f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
    EXPECT_FALSE(body->UseGravity());
}
