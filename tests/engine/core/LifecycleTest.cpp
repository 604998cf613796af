// Lifecycle order, deferred destruction, handles and the survive-load set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Probe components append their tag and the name of each hook to g_trace, and the tests compare
// that list with the expected order after building objects and stepping the world. The fixture
// empties the list before each test, and several tests clear it again midway to cut off the
// entries of their setup. Hooks() leaves out the updates where the number of frames does not
// matter. Tests that are not about hook order use counters, return values, the log or transforms
// instead.
std::vector<std::string> g_trace;

class Probe : public Component {
public:
    std::string tag = "p";
    bool throwOnUpdate = false;

protected:
    void OnCreate() override { g_trace.push_back(tag + ".create"); }
    void OnEnable() override { g_trace.push_back(tag + ".enable"); }
    void OnStart() override { g_trace.push_back(tag + ".start"); }
    void OnUpdate() override {
        g_trace.push_back(tag + ".update");
        // The entry is written before the throw, so the trace still shows that the update was
        // called.
        if (throwOnUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { g_trace.push_back(tag + ".disable"); }
    void OnDestroy() override { g_trace.push_back(tag + ".destroy"); }
};

// Overrides no frame hook: the frame must never call it.
class Quiet : public Component {
public:
    int created = 0;

protected:
    void OnCreate() override { ++created; }
};

class Named : public Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
    void PingBy(int n) { pings += n; }
};

// Registers the methods under string names, which is how Invoke and SendMessage reach them in the
// delayed call test.
ENGINE_COMPONENT(Named, "TestNamed") {
    r.Method("Ping", &Named::Ping);
    r.Method("PingBy", &Named::PingBy);
}

// The trace without per-frame update entries.
std::vector<std::string> Hooks() {
    std::vector<std::string> out;
    for (auto& t : g_trace)
        if (t.find(".update") == std::string::npos) out.push_back(t);
    return out;
}

// On an active object outside a build scope, AddComponent runs the create and enable hooks before
// it returns. Those two entries carry the default tag p, and later hooks carry the given one.
Probe* AddProbe(GameObject* o, std::string tag) {
    auto* p = o->AddComponent<Probe>();
    p->tag = std::move(tag);
    return p;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    engine::testing::TestWorld world;
    Engine& engine = world.GetEngine();
};
}  // namespace

TEST_F(Lifecycle, CreationAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* o = GameObject::Create("A");
    // The tag is set after the hooks ran, so they report the default tag.
    AddProbe(o, "a");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.create", "p.enable"}));
    g_trace.clear();
    world.Step();
    world.Step();
    // Start and the first update both belong to the first Step. The second Step adds only an
    // update, so start runs once.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.start", "a.update", "a.update"}));
}

TEST_F(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    // The child's own flag is not touched. It is inactive only through its parent, and that is
    // enough to hold back its creation hooks.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    Probe* p = child->AddComponent<Probe>();
    EXPECT_TRUE(g_trace.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    world.Step();
    EXPECT_TRUE(g_trace.empty());
    // Activation makes up for the held back creation: create runs first, then enable, inside this
    // call.
    parent->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.create", "p.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_trace.back(), "p.disable");
    EXPECT_FALSE(p->IsActiveAndEnabled());
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsThenReadNone) {
    GameObject* o = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", &o->GetTransform());
    Probe* p = AddProbe(o, "a");
    Probe* c = AddProbe(child, "c");
    Ref<Probe> ref(p);
    Ref<Probe> childRef(c);
    // Lets start and a first update happen now, so that the clear below leaves only what the
    // destruction adds.
    world.Step();
    g_trace.clear();

    Destroy(o);
    Destroy(o);       // twice is harmless
    Destroy(child);   // a child of a destroyed object too
    EXPECT_TRUE(ref);  // usable until the end of the frame
    EXPECT_TRUE(o->IsDestroying());
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The whole tree is disabled before anything in it is destroyed, with the parent ahead of the
    // child in both passes. The repeated Destroy calls add no second entries.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"a.disable", "c.disable", "a.destroy", "c.destroy"}));
    EXPECT_EQ(engine.AllObjects().size(), 0u);
}

TEST_F(Lifecycle, DestroyedChildLeavesLivingParent) {
    GameObject* o = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", &o->GetTransform());
    Destroy(child);
    world.Step();
    // The child has to be taken out of the parent's list as well, or the parent would keep a link
    // to a dead transform.
    EXPECT_EQ(o->GetTransform().ChildCount(), 0);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndFrameGoesOn) {
    LogCapture log;
    GameObject* o = GameObject::Create("A");
    // The throwing probe is created before b, and b must still get its update in both frames.
    AddProbe(o, "a")->throwOnUpdate = true;
    AddProbe(GameObject::Create("B"), "b");
    world.Step();
    world.Step();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "b.update"), 2);
}

TEST_F(Lifecycle, BuildScopeDefersHooksUntilRunCreationHooks) {
    GameObject* root;
    {
        Engine::BuildScope scope(engine);
        root = GameObject::Create("Root");
        AddProbe(root, "r");
        GameObject* child = GameObject::Create("Child", &root->GetTransform());
        AddProbe(child, "c");
        EXPECT_TRUE(g_trace.empty());
    }
    // The scope has closed and the tags are set by now, so the entries read r and c instead of p.
    // Each object gets create and enable together before its child's turn comes.
    engine.RunCreationHooks(*root);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r.create", "r.enable", "c.create", "c.enable"}));
}

TEST_F(Lifecycle, ComponentWithoutFrameHooksLeavesThePhases) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Quiet>();
    world.RunFrames(3);
    EXPECT_EQ(o->GetComponent<Quiet>()->created, 1);
}

TEST_F(Lifecycle, DelayedCallByNameRunsInGameTime) {
    auto* n = GameObject::Create("A")->AddComponent<Named>();
    n->Invoke("Ping", 0.5f);
    EXPECT_TRUE(n->IsInvoking("Ping"));
    // At 0.4 s the delay of 0.5 s is still open. Another 0.2 s makes 0.6 s, past the due time, and
    // the call is then no longer pending.
    world.RunFor(0.4);
    EXPECT_EQ(n->pings, 0);
    world.RunFor(0.2);
    EXPECT_EQ(n->pings, 1);
    EXPECT_FALSE(n->IsInvoking("Ping"));
    // SendMessage returns how many receivers it reached: 1 here and 0 for the unregistered name.
    // The argument 5 is added to the one ping from before, giving 6.
    EXPECT_EQ(n->Owner().SendMessage("PingBy", 5), 1);
    EXPECT_EQ(n->pings, 6);
    EXPECT_EQ(n->Owner().SendMessage("Nope"), 0);
}

TEST_F(Lifecycle, FindFirstObjectOfTypeSkipsInactiveAndDestroyed) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Quiet>();
    EXPECT_EQ(FindFirstObjectOfType<Quiet>(), a->GetComponent<Quiet>());
    a->SetActive(false);
    EXPECT_EQ(FindFirstObjectOfType<Quiet>(), b->GetComponent<Quiet>());
    // No Step follows, so b still exists, yet the search already passes over it. The result is
    // null because a is inactive.
    Destroy(b);
    EXPECT_EQ(FindFirstObjectOfType<Quiet>(), nullptr);
    // The argument lets the search include inactive objects, so a is found again while b stays
    // excluded.
    EXPECT_EQ(FindFirstObjectOfType<Quiet>(true), a->GetComponent<Quiet>());
}

TEST_F(Lifecycle, SceneLoadKeepsSurviveSetAndFiresLoadedBeforeStart) {
    // Registering only stores the builder. It runs once the scene is loaded, and the object it
    // creates belongs to that scene.
    engine.Scenes().Register("Next", [](Scene&) { AddProbe(GameObject::Create("New"), "n"); });
    GameObject* keep = GameObject::Create("Keep");
    AddProbe(keep, "k");
    DontDestroyOnLoad(keep);
    GameObject* gone = GameObject::Create("Gone");
    AddProbe(gone, "g");
    Ref<GameObject> goneRef(gone);
    world.Step();
    g_trace.clear();
    engine.Scenes().SceneLoaded.Subscribe([](Scene& s) { g_trace.push_back("loaded:" + s.Name()); });
    auto load = engine.Scenes().LoadSceneAsync("Next");
    EXPECT_FALSE(load.IsDone());
    // The load needs frames to finish, so the world is stepped until it reports done or the limit
    // of 1.0 is reached.
    world.RunUntil([&] { return load.IsDone(); }, 1.0);
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_FALSE(goneRef);
    // The tag k is missing from the hook list below, which shows that the kept object was neither
    // disabled nor created again.
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Next");
    // A scene's builder runs no hooks; they run after it, so they see the tag it set.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"g.disable", "g.destroy", "n.create", "n.enable",
                                                 "loaded:Next"}));
    g_trace.clear();
    world.Step();
    // Start waits for the frame after the load, so handlers of SceneLoaded run before any start of
    // the new scene.
    EXPECT_EQ(g_trace.front(), "n.start");
}

TEST_F(Lifecycle, UnknownSceneFailsItsLoad) {
    LogCapture log;
    auto load = engine.Scenes().LoadSceneAsync("Nowhere");
    world.RunFrames(3);
    // The call itself returns normally, and the failure is carried by the returned task.
    EXPECT_TRUE(load.IsFaulted());
}

TEST_F(Lifecycle, ReparentKeepsWorldPose) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetPosition({1, 2, 3});
    a->GetTransform().SetLocalScale({2, 2, 2});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetPosition({5, 0, 0});
    // Keeping the world pose means new local values. Under a parent scaled by 2, the local scale
    // has to become 0.5 for the world scale to stay at 2 * 0.5 = 1.
    b->GetTransform().SetParent(&a->GetTransform(), true);
    glm::vec3 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(b->GetTransform().LossyScale().x, 1, 1e-4);
    b->GetTransform().SetParent(nullptr, false);
    // Without a parent, b becomes a root of the active scene and is put at the end of its list.
    EXPECT_EQ(engine.Scenes().ActiveScene()->Roots().back(), b);
    EXPECT_TRUE(a->GetTransform().Find("B") == nullptr);
}

TEST_F(Lifecycle, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)}) {
        glm::vec3 back = QuatToEuler(EulerToQuat(e));
        glm::quat q1 = EulerToQuat(e), q2 = EulerToQuat(back);
        // Different angle triples can describe the same rotation, so rotations are compared and
        // not angles. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
}
