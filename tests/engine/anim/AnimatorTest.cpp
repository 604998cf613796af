// The animator on a plate-like object: triggers, any-state and exit-time transitions, events
// by name with arguments, normalised time, activation reset and property tracks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// The calls AnimReceiver has taken, in order. It is global and so outlives each test; the
// fixture's SetUp empties it, and tests clear it again to look at a later stretch alone.
std::vector<std::string> g_events;

// Takes the clips' events and writes down each call with its argument, covering no argument, an
// int and a string. Hide also deactivates its own object in the middle of the animator's step.
class AnimReceiver : public Component {
public:
    void PlayFx() { g_events.push_back("PlayFx"); }
    void Notify(int i) { g_events.push_back("Notify " + std::to_string(i)); }
    void Say(const std::string& s) { g_events.push_back("Say " + s); }
    void Hide() {
        g_events.push_back("Hide");
        Owner().SetActive(false);
    }
};
// The clips' "function" entries refer to these registered strings, so a name changed here must
// change in the JSON too.
ENGINE_COMPONENT(AnimReceiver, "TestAnimReceiver") {
    r.Method("PlayFx", &AnimReceiver::PlayFx);
    r.Method("Notify", &AnimReceiver::Notify);
    r.Method("Say", &AnimReceiver::Say);
    r.Method("Hide", &AnimReceiver::Hide);
}

// Gives the alpha tracks a colour to write to. Red, green and blue differ from one another and
// from 0 and 1, so a track that touched more than alpha would show.
class Tint : public Component, public ColorTarget {
public:
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

// Two independent layers. In Base, Collection lasts 0.5 s and can be entered from any state, while
// Shift plays the same clip at double speed, so it is over in 0.25 s; both fall back to Idle at
// their end. In Combo, the looping is left out and nothing leads out of Combination, so it stays
// there once entered. Many expected numbers below come from these lengths and key times.
const char* kPlate = R"({
  "clips": {
    "Idle": { "length": 1, "tracks": [ { "property": "localPosition", "y": [[0, 0], [1, 0]] } ] },
    "Collection": { "length": 0.5,
      "tracks": [ { "path": "Icon", "property": "localScale",
                    "keys": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]] } ],
      "events": [ { "time": 0.25, "function": "PlayFx" } ] },
    "Combination": { "length": 1.0,
      "tracks": [ { "path": "Icon", "property": "alpha", "curve": [[0, 0], [1, 1]] },
                  { "path": "Icon/Fx", "property": "active", "curve": [[0, 0], [0.5, 1]] } ],
      "events": [ { "time": 0.0, "function": "Say", "string": "start" },
                  { "time": 0.5, "function": "Notify", "int": 7 },
                  { "time": 1.0, "function": "Say", "arg": "end" } ] }
  },
  "layers": [
    { "name": "Base", "defaultState": "Idle",
      "states": [ { "name": "Idle", "clip": "Idle", "loop": true },
                  { "name": "Collection", "clip": "Collection" },
                  { "name": "Shift", "clip": "Collection", "speed": 2 } ],
      "transitions": [ { "from": "*", "to": "Collection", "trigger": "Collection" },
                       { "from": "Idle", "to": "Shift", "trigger": "Shift" },
                       { "from": "Collection", "to": "Idle", "exitTime": 1.0 },
                       { "from": "Shift", "to": "Idle", "exitTime": 1.0 } ] },
    { "name": "Combo", "defaultState": "Empty",
      "states": [ { "name": "Empty" }, { "name": "Combination", "clip": "Combination" } ],
      "transitions": [ { "from": "*", "to": "Combination", "trigger": "Combination",
                         "canTransitionToSelf": false } ] }
  ]
})";

// Builds a fresh world and plate for each test. The raw pointers refer to objects created in SetUp
// and are for use within that test.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The names and nesting must match the track paths in kPlate: "Icon" and "Icon/Fx" are
        // looked up below the animator's object.
        plate = GameObject::Create("Plate");
        icon = GameObject::Create("Icon", &plate->GetTransform());
        fx = GameObject::Create("Fx", &icon->GetTransform());
        tint = icon->AddComponent<Tint>();
        // The receiver sits on the same object as the animator, where the clip events find it.
        plate->AddComponent<AnimReceiver>();
        anim = plate->AddComponent<Animator>();
        anim->SetController(AnimatorController::FromJson(nlohmann::json::parse(kPlate)));
    }
    // Normalised time is the time in the state divided by its length: 0.1 s into Collection reads
    // 0.2, and a finished state reads above 1.
    float Norm(int layer) { return anim->GetCurrentStateInfo(layer).normalizedTime; }

    engine::testing::TestWorld world;
    GameObject *plate = nullptr, *icon = nullptr, *fx = nullptr;
    Tint* tint = nullptr;
    Animator* anim = nullptr;
};

// Plays Combination the way game code would, as a coroutine that resumes when the animation is
// over. `finished` is written after the waits, so the caller's bool must outlive the task.
Task<> PlayCombination(Ref<Animator> a, bool* finished) {
    a->SetTrigger("Combination");
    // The trigger is taken in a step, not in SetTrigger. Without this wait the first check could
    // read the state being left, whose own normalised time may already be past 1.
    co_await NextFrame();
    // Named, not a temporary: GCC 12 destroys a capturing lambda made inside co_await twice.
    auto done = [a] { return a && a->GetCurrentStateInfo(1).normalizedTime >= 1.0f; };
    co_await WaitUntil(done);
    *finished = true;
}
}  // namespace

TEST_F(AnimatorTest, StartsInEachLayersDefaultState) {
    EXPECT_EQ(anim->LayerCount(), 2);
    EXPECT_TRUE(anim->IsInState("Idle", 0));
    EXPECT_TRUE(anim->IsInState("Empty", 1));
    EXPECT_EQ(anim->GetLayerIndex("Combo"), 1);
    EXPECT_EQ(anim->GetCurrentStateInfo(1).length, 1.0f);  // a state without a clip lasts 1 s
    // A layer index out of range gives an empty info instead of an error.
    EXPECT_EQ(anim->GetCurrentStateInfo(5).name, "");
}

TEST_F(AnimatorTest, TriggersWaitForATransitionThatTakesThem) {
    // "Shift" only leads out of Idle: set in Collection it waits, then is taken back in Idle.
    anim->SetTrigger("Collection");
    world.Step();
    EXPECT_TRUE(anim->IsInState("Collection"));
    EXPECT_FALSE(anim->IsTriggerSet("Collection"));  // used up
    anim->SetTrigger("Shift");
    // Collection has no transition on "Shift", so the step neither moves on nor uses up the
    // trigger.
    world.Step();
    EXPECT_TRUE(anim->IsInState("Collection"));
    EXPECT_TRUE(anim->IsTriggerSet("Shift"));
    // The exit time brings the layer back to Idle without a trigger; the waiting "Shift" is then
    // taken in the next step.
    world.RunUntil([&] { return anim->IsInState("Idle"); }, 1.0);
    world.Step();
    EXPECT_TRUE(anim->IsInState("Shift"));
    EXPECT_EQ(anim->GetCurrentStateInfo(0).speed, 2.0f);

    // ResetTrigger drops a waiting trigger.
    world.RunUntil([&] { return anim->IsInState("Idle"); }, 1.0);
    anim->SetTrigger("Collection");
    world.Step();
    anim->SetTrigger("Shift");
    anim->ResetTrigger("Shift");
    world.RunFor(1.0);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->IsTriggerSet("Shift"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndReentry) {
    anim->SetTrigger("Shift");
    world.Step();
    ASSERT_TRUE(anim->IsInState("Shift"));
    anim->SetTrigger("Collection");  // from any state, Shift included
    world.Step();
    EXPECT_TRUE(anim->IsInState("Collection"));
    // 0.2 s into a 0.5 s state is about 0.4, so a reading below 0.1 after the next step can come
    // only from a restart.
    world.RunFor(0.2);
    anim->SetTrigger("Collection");  // re-enters itself from the start
    world.Step();
    EXPECT_LT(Norm(0), 0.1f);

    anim->SetTrigger("Combination");
    world.RunFor(0.3);
    ASSERT_TRUE(anim->IsInState("Combination", 1));
    float n = Norm(1);
    anim->SetTrigger("Combination");  // this one may not re-enter itself: it keeps playing
    world.Step();
    EXPECT_GT(Norm(1), n);
    // The refused trigger is not used up; it stays set.
    EXPECT_TRUE(anim->IsTriggerSet("Combination"));
}

TEST_F(AnimatorTest, ExitTimeMovesOnAndCarriesTheRestOfTheFrame) {
    anim->SetTrigger("Collection");
    // The transition is taken and the new state advanced within one step: the full 0.1 s of 0.5 s
    // counts, giving 0.2.
    world.Step(0.1);
    EXPECT_NEAR(Norm(0), 0.2f, 1e-4f);
    // 0.4 s in all is 0.8 of the state, still short of the exit time.
    world.Step(0.3);
    EXPECT_TRUE(anim->IsInState("Collection"));
    world.Step(0.2);  // reaches 0.6 s of a 0.5 s state: 0.1 s goes into Idle
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_NEAR(Norm(0), 0.1f, 1e-4f);
    // The scale track held its end pose.
    EXPECT_NEAR(icon->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, EventsCallOperationsByNameWithTheirArguments) {
    // Captures the log from here on, for the warning expected at the end.
    LogCapture log;
    anim->SetTrigger("Combination");
    // Combination lasts 1 s with events at 0, 0.5 and 1 s. The runs end at about 0.3, 0.8 and 1.3
    // s, so each one crosses exactly one event.
    world.RunFor(0.3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Say start"}));
    world.RunFor(0.5);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Say start", "Notify 7"}));
    world.RunFor(0.5);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Say start", "Notify 7", "Say end"}));
    world.RunFor(2.0);  // a state that does not loop fires its events once
    EXPECT_EQ(g_events.size(), 3u);

    // Both layers run in one frame; the scale track shows in Collection's middle.
    g_events.clear();
    anim->SetTrigger("Collection");
    world.RunFor(0.2);
    EXPECT_TRUE(g_events.empty());
    // The scale goes from 1 at 0 s to 2 at 0.25 s, so 0.2 s is about 1.8; the bound leaves room
    // for frame steps.
    EXPECT_GT(icon->GetTransform().LocalScale().x, 1.6f);  // the scale track near its peak
    // Passes 0.25 s, where PlayFx is keyed.
    world.RunFor(0.1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"PlayFx"}));

    // An event nobody takes is reported.
    Destroy(plate->GetComponent<AnimReceiver>());
    world.Step();
    anim->SetTrigger("Collection");
    // Runs past 0.25 s again, this time with no component left that has PlayFx.
    world.RunFor(0.3);
    EXPECT_TRUE(log.Contains("PlayFx"));
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndThePoseHolds) {
    bool finished = false;
    // The task is kept in a variable so that its completion can be checked at the end.
    Task<> flow = PlayCombination(Ref<Animator>(anim), &finished);
    world.Step();
    EXPECT_TRUE(anim->IsInState("Combination", 1));
    world.RunFor(0.5);
    EXPECT_FALSE(finished);
    // Alpha rises from 0 to 1 over the 1 s clip, so half a second in it is near 0.5. The wide
    // tolerance takes in the extra step before the run.
    EXPECT_NEAR(tint->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(tint->color.r, 0.2f, 1e-6f);  // only the alpha moves
    // The active track starts at 0 and turns to 1 at 0.5 s, which this point has just passed.
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_TRUE(world.RunUntil([&] { return finished; }, 1.0));
    world.RunFor(0.5);
    // The flow finished at about 1.0 and another 0.5 s has gone by: the time keeps counting in a
    // state that does not loop, while the alpha stays at its last key.
    EXPECT_GT(Norm(1), 1.4f);
    EXPECT_TRUE(anim->IsInState("Combination", 1));
    EXPECT_EQ(tint->color.a, 1.0f);
    EXPECT_TRUE(flow.IsDone());
}

TEST_F(AnimatorTest, RunsInScaledTimeOnlyWhileActiveAndRestartsOnActivation) {
    anim->SetTrigger("Combination");
    world.RunFor(0.3);
    // At scale 0 the world still runs frames, but the animator gets no time from them.
    world.GetEngine().GetTime().SetTimeScale(0.0f);
    float n = Norm(1);
    world.RunFor(1.0);
    EXPECT_EQ(Norm(1), n);
    world.GetEngine().GetTime().SetTimeScale(0.5f);
    // 0.2 s at half speed is 0.1 s of animation, a tenth of the 1 s state.
    world.Step(0.2);
    EXPECT_NEAR(Norm(1), n + 0.1f, 1e-4f);
    world.GetEngine().GetTime().SetTimeScale(1.0f);

    plate->SetActive(false);
    // Read after deactivation, so the comparison shows that an inactive animator does not advance.
    n = Norm(1);
    world.RunFor(1.0);
    EXPECT_EQ(Norm(1), n);
    anim->SetTrigger("Collection");  // pending triggers go with the reset
    // No step follows before the checks: activation itself puts both layers back in their default
    // states at time 0.
    plate->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Empty", 1));
    EXPECT_TRUE(anim->IsInState("Idle", 0));
    EXPECT_EQ(Norm(1), 0.0f);
    EXPECT_FALSE(anim->IsTriggerSet("Collection"));
    g_events.clear();
    anim->SetTrigger("Combination");
    world.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Say start"}));  // its opening event again
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnce) {
    LogCapture log;
    // The last argument is a normalised start time. The checks come without a step between,
    // because Play does not wait for one as a trigger does.
    anim->Play("Combination", 1, 0.25f);
    EXPECT_TRUE(anim->IsInState("Combination", 1));
    EXPECT_NEAR(Norm(1), 0.25f, 1e-5f);
    anim->Play("Shift");  // layer -1: the first layer that has it
    EXPECT_TRUE(anim->IsInState("Shift", 0));
    // An unknown state is reported in the log by name and does not throw.
    anim->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    world.Step();
    // Combination began at 0.25, past "Say start", and one step does not bring Shift to its clip's
    // PlayFx.
    EXPECT_EQ(g_events, (std::vector<std::string>{}));  // entered past its 0 s event
}

TEST_F(AnimatorTest, AnEventThatHidesTheObjectEndsTheStep) {
    // Both events share time 0 and fire in listed order, so Hide runs first. The clip is written
    // inline, and with no default state named the layer starts in its first state.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "layers": [ { "states": [ { "name": "A", "clip": { "length": 1, "events": [
          { "time": 0.0, "function": "Hide" }, { "time": 0.0, "function": "PlayFx" } ] } } ] } ] })"));
    anim->SetController(c);
    world.Step();
    // Once Hide has deactivated the object, the PlayFx due in the same step is dropped.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Hide"}));
    EXPECT_FALSE(plate->ActiveSelf());
    // Further frames must not deliver the dropped event late.
    world.RunFrames(3);
    EXPECT_EQ(g_events.size(), 1u);
}

TEST(AnimatorController, ReadsTheControllerFieldInlineOrByAddress) {
    engine::testing::TestWorld world;
    // Goes through the registry's field reader, so the test covers the path from JSON to component
    // and not just SetController.
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("Animator");
    ASSERT_NE(info, nullptr);
    const FieldInfo* field = info->FindField("controller");
    ASSERT_NE(field, nullptr);
    GameObject* o = GameObject::Create("O");
    auto* a = o->AddComponent<Animator>();

    // A JSON object is read as the controller itself; no loader is needed.
    field->read(*a, nlohmann::json::parse(kPlate), nullptr);
    EXPECT_EQ(a->LayerCount(), 2);

    std::vector<std::string> asked;
    // The loader is shared by the whole class and captures the local `asked` by reference, so it
    // must be taken out before this test ends.
    AnimatorController::SetLoader([&](const std::string& address) -> std::shared_ptr<const AnimatorController> {
        asked.push_back(address);
        if (address != "animators/Plate") return nullptr;
        return AnimatorController::FromJson(
            nlohmann::json::parse(R"({"layers":[{"states":[{"name":"Only"}]}]})"));
    });
    // A JSON string is taken as an address and handed to the loader.
    field->read(*a, "animators/Plate", nullptr);
    EXPECT_TRUE(a->IsInState("Only"));
    // The loader answers null for this address, which the reader turns into an exception.
    EXPECT_THROW(field->read(*a, "animators/Missing", nullptr), std::runtime_error);
    EXPECT_EQ(asked, (std::vector<std::string>{"animators/Plate", "animators/Missing"}));
    // Removes the loader; an address can then no longer be resolved, and reading one throws too.
    AnimatorController::SetLoader(nullptr);
    EXPECT_THROW(field->read(*a, "animators/Plate", nullptr), std::runtime_error);

    // Registered operations, for delayed calls and events.
    a->SetController(AnimatorController::FromJson(nlohmann::json::parse(kPlate)));
    // CallMethod finds the operation by its registered name and returns true when it took the
    // call.
    EXPECT_TRUE(a->CallMethod("SetTrigger", std::string("Collection")));
    EXPECT_TRUE(a->IsTriggerSet("Collection"));
    EXPECT_TRUE(a->CallMethod("ResetTrigger", std::string("Collection")));
    EXPECT_FALSE(a->IsTriggerSet("Collection"));
}

// Each case pairs a faulty document with a fragment the error message must contain, so a data
// author can find the mistake. Matching a fragment leaves the rest of the wording free to change.
TEST(AnimatorController, MalformedDocumentsSayWhatIsWrong) {
    struct Case {
        const char* doc;
        const char* says;
    };
    const Case cases[] = {
        {R"({})", "layers"},
        {R"({"layers":[{"states":[]}]})", "states"},
        {R"({"layers":[{"states":[{"name":"A"},{"name":"A"}]}]})", "second state"},
        {R"({"layers":[{"defaultState":"B","states":[{"name":"A"}]}]})", "default state 'B'"},
        {R"({"layers":[{"states":[{"name":"A","clip":"Nope"}]}]})", "no clip named 'Nope'"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"A","to":"C","trigger":"t"}]}]})", "no state 'C'"},
        {R"({"layers":[{"states":[{"name":"A"}],"transitions":[{"from":"*","to":"A"}]}]})", "trigger"},
        {R"({"layers":[{"states":[{"name":"A","clip":{"tracks":[{"property":"colour","curve":[[0,1]]}]}}]}]})", "colour"},
        {R"({"layers":[{"states":[{"name":"A","clip":{"tracks":[{"property":"alpha"}]}}]}]})", "without keys"},
        {R"({"layers":[{"states":[{"name":"A","clip":{"events":[{"time":1}]}}]}]})", "function"},
        {R"({"layers":[{"states":[{"name":"A","clip":{"tracks":[{"property":"localScale","keys":[[0,[1,1]]]}]}}]}]})", "[x, y, z]"},
    };
    for (const auto& c : cases) {
        // Prints the document with any failure, since the cases share the same check lines.
        SCOPED_TRACE(c.doc);
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.doc));
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationClip, TracksSetOnlyWhatTheyKey) {
    engine::testing::TestWorld world;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    GameObject* deep = GameObject::Create("Deep", &child->GetTransform());
    auto* tint = deep->AddComponent<Tint>();
    // The document gives no length, so the clip takes its last key time, 2 s. The track for
    // "Missing" has no object to match, and sampling must pass over it.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
      "tracks": [
        { "property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [4, 2, 0]]] },
        { "path": "Child", "property": "localRotation", "y": [[0, 0], [2, 90]] },
        { "path": "Child", "property": "localScale", "z": [[0, 1], [2, 3]] },
        { "path": "Child/Deep", "property": "alpha", "curve": [[0, 1], [2, 0]] },
        { "path": "Child/Deep", "property": "active", "curve": [[0, 1], [1.5, 0]] },
        { "path": "Missing", "property": "localScale", "x": [[0, 5]] } ] })"), "Probe");
    EXPECT_EQ(clip->length, 2.0f);  // the last key
    // Start values that the tracks would not produce: the position is keyed on three axes and must
    // be replaced whole, while the scale is keyed on z alone.
    root->GetTransform().SetLocalPosition({9, 9, 9});
    child->GetTransform().SetLocalScale({7, 7, 1});
    // Halfway through the 2 s each keyed value is midway: the position (2, 1, 0), the rotation 45
    // degrees, the z scale 2 and the alpha 0.5.
    clip->Sample(*root, 1.0f);
    EXPECT_NEAR(glm::length(root->GetTransform().LocalPosition() - glm::vec3(2, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(7, 7, 2));  // x and y keep their values
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(tint->color.g, 0.4f, 1e-6f);
    EXPECT_TRUE(deep->ActiveSelf());
    // Exactly on the key that turns the object off, so a key's value applies from its own time on.
    clip->Sample(*root, 1.5f);
    EXPECT_FALSE(deep->ActiveSelf());
    // Sampling backwards turns Deep on again: it is still found by path while inactive, and the
    // result follows the time given, not the previous sample.
    clip->Sample(*root, 0.0f);
    EXPECT_TRUE(deep->ActiveSelf());
}
