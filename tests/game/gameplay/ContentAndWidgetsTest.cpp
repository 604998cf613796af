// The shipped gameplay content keeps the contract the code relies on (part templates, the
// tutorial layout, the bar and goal templates, the in-game scene), and the plates and the goal
// widget behave as the screen expects.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "game/Action/ActionController.h"
#include "game/ExplosionEffect.h"
#include "game/HardStage.h"
#include "game/UI/InGame/UIAssemblyGoal.h"

using namespace gameplay_test;

namespace {

// Each test starts in the loaded in-game scene with its screen pushed but no stage running,
// because EnterInGame switches the scene's entry point off. A test can therefore set the stage id,
// the tutorial flag and the plates by hand.
class GameplayContent : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        EnterInGame();
    }
};

// The loop follows the part table, so a new row is checked without an edit here. The trace names
// the row that failed, and the ASSERT lines guard the pointers that later lines dereference.
TEST_F(GameplayContent, EveryPartTemplateCarriesThePartContract) {
    const auto* sheet = game::DataManager::Instance()->PartInfo();
    ASSERT_NE(sheet, nullptr);
    for (const auto& row : *sheet) {
        SCOPED_TRACE(row.Id);
        auto t = engine::AssetStore::Get().Load<engine::Template>(row.PrefabPath);
        ASSERT_TRUE(t);
        engine::GameObject* obj = engine::Instantiate(*t, Manager()->PartSpawner()->ParentParts());
        auto* part = obj->GetComponent<game::Part>();
        ASSERT_NE(part, nullptr);
        EXPECT_NE(part->Rigidbody(), nullptr);
        EXPECT_NE(part->ActionController(), nullptr);
        EXPECT_NE(part->ExplosionEffect(), nullptr);
        EXPECT_NE(part->Animator(), nullptr);
        EXPECT_NE(part->OutlineHighlight(), nullptr);
        ASSERT_NE(part->Model(), nullptr);
        EXPECT_NE(part->Model()->GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(obj->Layer(), engine::Layers::NameToLayer("Part"));
        // Colliders sit on direct children of the root: touch and the push find the part there.
        auto colliders = obj->GetComponentsInChildren<engine::Collider>();
        ASSERT_FALSE(colliders.empty());
        for (auto* c : colliders) EXPECT_EQ(c->GetTransform().Parent(), &obj->GetTransform());
        // Damping is compared with the loaded settings and not with constants, so the expectation
        // follows a change of the tuning.
        EXPECT_EQ(part->Rigidbody()->Drag(), game::DataManager::Instance()->Settings().LinearDamping);
        EXPECT_EQ(part->Rigidbody()->AngularDrag(), game::DataManager::Instance()->Settings().AngularDamping);
        engine::Destroy(obj);
    }
}

TEST_F(GameplayContent, TheTutorialLayoutNamesItsPartsAndTargets) {
    auto t = engine::AssetStore::Get().Load<engine::Template>("Prefabs/Stage_1");
    engine::GameObject* obj = engine::Instantiate(*t);
    auto* hard = obj->GetComponent<game::HardStage>();
    ASSERT_NE(hard, nullptr);
    // PartList and PartIDs are parallel: entry i of one describes entry i of the other. The loop
    // indexes both, so unequal lengths have to stop the test first.
    ASSERT_EQ(hard->PartList.size(), hard->PartIDs.size());
    int targets = 0;
    for (std::size_t i = 0; i < hard->PartIDs.size(); ++i) {
        ASSERT_TRUE(hard->PartList[i]);
        EXPECT_EQ(hard->PartList[i]->PartId, hard->PartIDs[i]);
        EXPECT_TRUE(hard->PartList[i]->IsWorld);
        targets += hard->PartList[i]->IsTutorial;
    }
    EXPECT_EQ(targets, 4);  // one burger
}

TEST_F(GameplayContent, TheSceneKeepsCollectedAndServedPartsOutOfThePile) {
    auto& physics = engine::PhysicsWorld::Get();
    int part = engine::Layers::NameToLayer("Part"), ui = engine::Layers::NameToLayer("UI"),
        answer = engine::Layers::NameToLayer("Answer");
    // The part layer is used as a shift count below, and a negative shift is undefined, so both
    // lookups must succeed before the rest runs.
    ASSERT_GE(part, 0);
    ASSERT_GE(answer, 0);
    EXPECT_TRUE(physics.GetLayerCollision(part, part));
    EXPECT_FALSE(physics.GetLayerCollision(part, ui));
    EXPECT_FALSE(physics.GetLayerCollision(part, answer));
    auto* input = Manager()->mInGameInputController.Get();
    // The mask holds exactly one bit. With the fixture's layer 8 it is 256, so a touch ray meets
    // parts and no other layer.
    EXPECT_EQ(input->touchLayerMask, 1u << part);
    EXPECT_NE(Manager()->MainCanvas.Get(), nullptr);
}

TEST_F(GameplayContent, GoalWidgetCountsAndIcons) {
    auto* goal = Window()->mUIAssemblyGoal.Get();
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->UIParts().size(), 5u);
    struct Case {
        int count;
        bool textShown;
        const char* text;
        std::size_t icons;
    };
    // A positive count shows the text; zero and below show the clear mark. Six icons for five
    // slots checks that surplus data is ignored, and four afterwards checks that a slot shown
    // earlier is hidden again. The last case must stay last: the animated update below expects its
    // "X -1" as the old text.
    const Case cases[] = {{3, true, "X 3", 2}, {0, false, "X 0", 6}, {-1, false, "X -1", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        game::UIAssemblyGoalData data;
        data.GoalCount = c.count;
        data.UIPartDats.resize(c.icons);
        goal->SetData(data);
        EXPECT_EQ(goal->mText_Count->Owner().ActiveSelf(), c.textShown);
        EXPECT_EQ(goal->mImage_Clear->Owner().ActiveSelf(), !c.textShown);
        EXPECT_EQ(goal->mText_Count->GetText(), c.text);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(goal->UIParts()[i]->Owner().ActiveSelf(), i < c.icons) << i;
    }
    // An animated update shows the new count from the widget's animation.
    game::UIAssemblyGoalData data;
    data.GoalCount = 2;
    data.IsAnimUpdate = true;
    goal->SetData(data);
    // SetData alone leaves the old text in place when IsAnimUpdate is set. The new count arrives
    // while the animation plays, so a reader of the text right after the call still gets the
    // previous value.
    EXPECT_EQ(goal->mText_Count->GetText(), "X -1");
    world.RunFor(0.3);
    EXPECT_EQ(goal->mText_Count->GetText(), "X 2");
}

TEST_F(GameplayContent, PlatesLiftThemselvesOnlyInTheFirstStagesTutorial) {
    auto* plate = Manager()->BarController()->GetUIBar(3);
    // The bar has plates 0 to 6, so 7 is the first index out of range and has to give null.
    EXPECT_EQ(Manager()->BarController()->GetUIBar(7), nullptr);  // no plate past the bar
    Manager()->CurrentStageId = 1;
    Manager()->IsTutorial = true;
    plate->PlayCollection();
    EXPECT_TRUE(plate->mCanvas->overrideSorting);
    Manager()->CurrentStageId = 2;
    Manager()->IsTutorial = false;
    plate->UpdateTutorialBar();
    EXPECT_TRUE(plate->mCanvas->overrideSorting);  // other stages leave the plate alone
    // The tutorial flag is still false from above; only the stage id changes back to 1. That is
    // enough for the update to lower the plate, and going through the bar controller shows that it
    // reaches plate 3.
    Manager()->CurrentStageId = 1;
    Manager()->BarController()->UpdateTutorialBar();
    EXPECT_FALSE(plate->mCanvas->overrideSorting);
}

}  // namespace

namespace {
TEST_F(GameplayContent, APlatePutAwayWithItsScreenEndsItsShow) {
    auto* plate = Manager()->BarController()->GetUIBar(0);
    bool ended = false, canceled = false;
    // The coroutine reads its captures through the closure object, so the lambda is kept in a
    // named local that outlives it. A temporary would leave the references dangling after the
    // first suspension.
    auto show = [&]() -> engine::Task<> {
        try {
            co_await plate->PlayCombination("A_Burger");
        } catch (const engine::OperationCanceled&) {
            canceled = true;
        }
        // Set on both ways out. Together the two flags tell a canceled show from one that finished
        // by itself and from one that still hangs.
        ended = true;
    };
    show().Forget();
    world.RunFor(0.7);  // the icon is showing
    EXPECT_TRUE(plate->mImage_Combination->Owner().ActiveSelf());
    game::UIManager::Instance()->ClearAllUI();  // as at a scene load: the screen goes to the pool
    // No further time is run: one step after the screen is put away, the waiting show must have
    // resumed with its cancellation.
    world.Step();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(canceled);
    // The icon has to be hidden although the show never reached its normal end; otherwise the
    // pooled screen would come back with it.
    EXPECT_FALSE(plate->mImage_Combination->Owner().ActiveSelf());
}
}  // namespace
