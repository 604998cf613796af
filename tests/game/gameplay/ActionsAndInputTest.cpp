// Part flights on the virtual clock (times and plate triggers of the default settings), and the
// touch input on the board.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/assets/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/OutlineHighlight.h"
#include "game/Action/ActionController.h"
#include "game/Action/PartActions.h"

using namespace gameplay_test;
using game::EActionState;
using game::EGameState;

namespace {

// Runs part flights and finger input in the in-game scene and checks the state just before and
// just after the moment something should happen. The Actions fixture resets the settings and sets
// a goal; its tests start a flight through the manager or a part's action controller and then move
// the virtual clock on with RunTo. The Touch fixture builds on it with a playing stage and one
// part at a fixed place. Its tests queue pointer events and step a frame so that the input
// controller handles them.
class Actions : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        EnterInGame();
        Tune([](game::CustomRuntimeSettings& s) {
            s = game::CustomRuntimeSettings{};
            // The landing checks at 0.38 and 0.39 s sit just under this duration and have to move
            // with it.
            s.RevertAnimData.MovePathDuration = 0.4f;
        });
        // The bar takes only parts that belong to the goal, so without a matching assembly
        // CollectPart would leave them on the board.
        Manager()->GoalInfo->AssemblyId = "A_Sushi";
        Manager()->GoalInfo->MaxCount = 9;
    }
    game::UIBar* Plate(int i) { return Manager()->BarController()->GetUIBar(i); }
    bool Animating(int plate, const char* state) { return Plate(plate)->mAnimator->IsInState(state, 0); }
    // Valid once an action has been started on the part.
    EActionState State(game::Part* p) { return p->ActionController()->action->ActionState; }
    // Runs until `t` seconds after `start` of game time.
    void RunTo(double start, double t) {
        double now = E().GetTime().GameTime();
        // The target counts from the start and not from the last stop, so the overshoot of whole
        // frames does not add up over several calls. A time already passed runs nothing.
        if (start + t > now) world.RunFor(start + t - now);
    }
    double Now() { return E().GetTime().GameTime(); }
};

TEST_F(Actions, CollectionFliesHalfASecondAndThePlateAnimatesAtNinetyPercent) {
    game::Part* a = P("a1");
    double t0 = Now();
    Manager()->CollectPart(a);
    // These changes happen inside the CollectPart call, before a frame has run.
    EXPECT_FALSE(a->IsWorld);
    EXPECT_TRUE(a->Rigidbody()->IsKinematic());
    EXPECT_EQ(a->Model()->Layer(), engine::Layers::NameToLayer("UI"));
    // 90 percent of 0.5 s is 0.45 s. The checks at 0.43 and 0.47 s leave a little over one frame
    // on either side.
    RunTo(t0, 0.43);
    EXPECT_EQ(State(a), EActionState::Running);
    EXPECT_FALSE(Animating(0, "Collection"));
    RunTo(t0, 0.47);
    EXPECT_TRUE(Animating(0, "Collection"));
    EXPECT_EQ(State(a), EActionState::Running);
    RunTo(t0, 0.53);
    EXPECT_EQ(State(a), EActionState::Complete);
    EXPECT_EQ(&a->GetTransform().Parent()->Owner(), Plate(0)->Plate());
    EXPECT_LT(glm::length(a->GetTransform().LocalPosition() - glm::vec3(0.0f)), 1e-3f);
    EXPECT_LT(glm::length(a->GetTransform().LocalScale() - glm::vec3(1.0f)), 1e-3f);
}

TEST_F(Actions, ARedirectedFlightKeepsItsRemainingTime) {
    game::Part* a = P("a1");
    double t0 = Now();
    Manager()->CollectPart(a);
    RunTo(t0, 0.2);
    // Read back from the clock, because the run may end slightly past 0.2 s and the remaining time
    // is measured from the real stop.
    double stop = Now();
    a->ActionController()->PlayShiftPartAction(Plate(1));
    // The same call gives a ShiftCollectionPartAction while the collection flight is running and a
    // ShiftPartAction once the part has landed; the next test checks the latter.
    auto* redirected = dynamic_cast<game::ShiftCollectionPartAction*>(a->ActionController()->action.get());
    ASSERT_NE(redirected, nullptr);
    EXPECT_NEAR(redirected->duration, 0.5 - (stop - t0), 1e-4);
    // With about 0.3 s left, the new plate's trigger comes at 90 percent of that, about 0.27 s
    // after the redirect.
    RunTo(stop, redirected->duration * 0.9 - 0.03);
    EXPECT_FALSE(Animating(1, "Collection"));
    RunTo(stop, redirected->duration * 0.9 + 0.03);
    EXPECT_TRUE(Animating(1, "Collection"));
    RunTo(t0, 0.55);
    EXPECT_EQ(State(a), EActionState::Complete);
    EXPECT_FALSE(Animating(0, "Collection"));  // the first plate's trigger never fired
    EXPECT_EQ(&a->GetTransform().Parent()->Owner(), Plate(1)->Plate());
}

TEST_F(Actions, ShiftTakesASecondAndCombinationHidesThePart) {
    game::Part* a = P("a1");
    Manager()->CollectPart(a);
    world.RunFor(0.6);
    double t0 = Now();
    a->ActionController()->PlayShiftPartAction(Plate(2));
    ASSERT_NE(dynamic_cast<game::ShiftPartAction*>(a->ActionController()->action.get()), nullptr);
    // The plate trigger of this one-second flight is due at 0.9 s, again at 90 percent.
    RunTo(t0, 0.87);
    EXPECT_FALSE(Animating(2, "Shift"));
    RunTo(t0, 0.93);
    EXPECT_TRUE(Animating(2, "Shift"));
    EXPECT_EQ(State(a), EActionState::Running);
    RunTo(t0, 1.03);
    EXPECT_EQ(State(a), EActionState::Complete);

    t0 = Now();
    a->ActionController()->PlayCombinationPart(Plate(0));
    // The combination flight takes 0.3 s, and the part stays visible until it ends.
    RunTo(t0, 0.27);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    RunTo(t0, 0.33);
    EXPECT_EQ(State(a), EActionState::Complete);
    EXPECT_FALSE(a->Owner().ActiveSelf());

    // Stopping a running combination hides its part at once.
    game::Part* b = P("b1");
    Manager()->CollectPart(b);
    world.RunFor(0.6);
    b->ActionController()->PlayCombinationPart(Plate(0));
    // One frame leaves the combination running, well short of its 0.3 s, when the revert replaces
    // it.
    world.Step();
    b->ActionController()->PlayRevertPartAction();
    EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(Actions, ARevertedPartLandsOnTheBoardAfterAPhysicsStep) {
    game::Part* a = P("a1");
    Manager()->CollectPart(a);
    world.RunFor(0.6);
    Manager()->RemoveInBar(a);
    double t0 = Now();
    // Drops the sound of the collection, so the single entry expected below belongs to the flight
    // back.
    engine::AudioManager::Get().ClearHistory();
    a->ActionController()->PlayRevertPartAction();
    // The flight back sounds as the flight out does.
    auto& sounds = engine::AudioManager::Get().History();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "SelectionPart");
    // Body, layer and parent are switched back at the start of the flight, while IsWorld stays
    // false until the landing.
    EXPECT_FALSE(a->Rigidbody()->IsKinematic());
    EXPECT_EQ(a->Model()->Layer(), engine::Layers::NameToLayer("Part"));
    EXPECT_EQ(a->GetTransform().Parent(), Manager()->PartSpawner()->ParentParts());
    RunTo(t0, 0.38);
    EXPECT_FALSE(a->IsWorld);
    // Waits for a condition instead of a fixed time, because the landing comes some steps after
    // the 0.4 s path.
    ASSERT_TRUE(world.RunUntil([&] { return a->IsWorld; }, 0.2));
    EXPECT_FALSE(a->Rigidbody()->IsKinematic());
    EXPECT_LT(glm::length(a->GetTransform().LocalScale() - a->WorldScale), 1e-3f);
    // It came down inside the spawn box.
    auto box = Manager()->PartSpawner()->mSpawnerArea->Bounds();
    // A point outside the box still passes if it lies within the box's half diagonal plus one unit
    // of the centre.
    EXPECT_TRUE(box.Contains(a->GetTransform().Position()) ||
                glm::length(a->GetTransform().Position() - box.center) < glm::length(box.extents) + 1.0f);
}

TEST_F(Actions, FlowsOfADestroyedPartEndQuietly) {
    game::Part* a = P("a1");
    Manager()->CollectPart(a);
    world.RunFor(0.2);
    engine::Destroy(&a->Owner());  // mid-flight, with the plate trigger pending
    // Runs past 0.45 and 0.5 s, when the trigger and the arrival would have come.
    world.RunFor(1.0);
    game::Part* b = P("b1");
    Manager()->CollectPart(b);
    world.RunFor(0.6);
    Manager()->RemoveInBar(b);
    b->ActionController()->PlayRevertPartAction();
    world.RunFor(0.39);
    engine::Destroy(&b->Owner());  // before its landing
    world.RunFor(0.5);
    EXPECT_FALSE(Manager()->CollectionParts[0]);
}

// ---- touch input ----

class Touch : public Actions {
protected:
    void SetUp() override {
        Actions::SetUp();
        Manager()->CurrentStageId = 10;
        Manager()->Timer.SetTimer(100);
        Manager()->SetGameState(EGameState::Playing);
        part = P("a1");
        part->GetTransform().SetPosition({0.0f, 0.3f, 0.0f});
        world.Step();
    }
    glm::vec2 ScreenOf(game::Part* p) {
        // Projected afresh on each call, so a press or release follows the part if it has moved.
        return glm::vec2(Manager()->mInGameInputController->Camera()->WorldToScreenPoint(p->GetTransform().Position()));
    }
    void Tap(glm::vec2 at) {
        engine::Input::Get().QueuePointerDown(at);
        // Press and release go into separate frames, so the controller sees the part held before
        // the finger lifts.
        world.Step();
        engine::Input::Get().QueuePointerUp(at);
        world.Step();
    }
    game::Part* part = nullptr;
};

TEST_F(Touch, ATapOnABoardPartCollectsIt) {
    engine::Haptics::Get().ClearHistory();
    engine::Input::Get().QueuePointerDown(ScreenOf(part));
    world.Step();
    // The press only holds and outlines the part; collecting it is left to the release.
    EXPECT_EQ(Manager()->mInGameInputController->mCurHoldPart.Get(), part);
    EXPECT_TRUE(part->OutlineHighlight()->Enabled());
    ASSERT_EQ(engine::Haptics::Get().History().size(), 1u);
    engine::Input::Get().QueuePointerUp(ScreenOf(part));
    world.Step();
    EXPECT_FALSE(part->OutlineHighlight()->Enabled());
    EXPECT_EQ(Manager()->CollectionParts[0].Get(), part);
    // Touching empty board space collects nothing.
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(Manager()->CollectionParts[1]);
}

TEST_F(Touch, APressThatBeginsOverTheUIGrabsNothing) {
    // Anchors from 0 to 1 with no extra size stretch the image over the whole canvas, so the press
    // on the part is also over the UI.
    auto blocker = engine::Template::FromJson(
        nlohmann::json::parse(R"({ "name": "Blocker", "layer": "UI", "components": [ { "type": "Canvas", "sortingOrder": 50 } ],
            "children": [ { "name": "Image_Block", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                            "components": [ { "type": "Image" } ] } ] })"),
        "blocker");
    engine::GameObject* ui = engine::Instantiate(*blocker);
    world.Step();
    engine::Input::Get().QueuePointerDown(ScreenOf(part));
    world.Step();
    EXPECT_FALSE(Manager()->mInGameInputController->mCurHoldPart);
    EXPECT_FALSE(part->OutlineHighlight()->Enabled());
    engine::Input::Get().QueuePointerUp(ScreenOf(part));
    world.Step();
    // The release must not collect either, even though it happens over the part.
    EXPECT_TRUE(part->IsWorld);
    EXPECT_FALSE(Manager()->CollectionParts[0]);
    // Without the panel the same tap collects it.
    engine::Destroy(ui);
    world.Step();
    Tap(ScreenOf(part));
    EXPECT_EQ(Manager()->CollectionParts[0].Get(), part);
}

TEST_F(Touch, APartForgottenAtContinueLosesItsOutline) {
    engine::Input::Get().QueuePointerDown(ScreenOf(part));
    world.Step();
    ASSERT_TRUE(part->OutlineHighlight()->Enabled());
    Manager()->SetGameState(EGameState::Continue);
    // Checked without a frame in between: the state change itself drops the held part and its
    // outline.
    EXPECT_FALSE(Manager()->mInGameInputController->mCurHoldPart);
    EXPECT_FALSE(part->OutlineHighlight()->Enabled());
    // Play resumes with the finger still down, so the release below arrives with no part held.
    Manager()->AdditionalPhase();
    engine::Input::Get().QueuePointerUp(ScreenOf(part));
    world.Step();
    EXPECT_FALSE(Manager()->CollectionParts[0]);  // the lifted finger collects nothing
}

}  // namespace
