// The in-game screen on the shipped template: the clock (text, bar, colour), the customer queue,
// the phase-change show with the trash, and the show's end when the scene is left.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "InGameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderModule.h"
#include "game/Action/ActionController.h"
#include "game/BarController.h"
#include "game/Trash.h"
#include "game/UI/InGame/UIBar.h"
#include "game/UI/InGame/UITimerItem.h"
#include "game/Utils/Utils.h"

using namespace ingame_test;
using game::EGameState;

namespace {

class InGameWindow : public InGameWorld {
protected:
    engine::Text* TimeText() { return Window()->mTextTime.Get(); }
    float Bar() { return Window()->mSliderTime->Value(); }
    std::vector<engine::Image*> Customers() {
        std::vector<engine::Image*> out;
        for (auto& r : Window()->mImageCustomers) out.push_back(r.Get());
        return out;
    }
    int ShownCustomers() {
        int n = 0;
        for (auto* c : Customers()) n += c->Owner().ActiveSelf();
        return n;
    }
    // Reaches the current phase's goal; the next game tick moves the stage on.
    void FinishPhase() { Manager()->GoalInfo->CurCount = Manager()->GoalInfo->MaxCount; }
    glm::vec3 PathPoint(int i) { return Window()->mTrash->mPath[i]->GetTransform().Position(); }
};

TEST_F(InGameWindow, ClockTextBarAndColourFollowTheRemainingShare) {
    struct Case {
        int remain, playTime;
        const char* text;
        float share;
    };
    const Case cases[] = {
        {60, 60, "1:00", 1.0f},      {30, 60, "0:30", 0.5f},     {85, 60, "1:25", 1.0f},  // after a continue
        {3600, 7200, "1:00:00", 0.5f}, {0, 60, "0:00", 0.0f},   {30, 0, "0:30", 0.0f},   // a stage without time
        {0, 0, "0:00", 0.0f},        {-5, 60, "0:00", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.remain) + "/" + std::to_string(c.playTime));
        Manager()->PlayTime = c.playTime;
        Window()->RefreshTimer(c.remain);
        EXPECT_EQ(TimeText()->GetText(), c.text);
        EXPECT_FALSE(std::isnan(Bar()));
        EXPECT_FLOAT_EQ(Bar(), c.share);
        engine::Color fill = Window()->mImageFill->GetColor();
        engine::Color expected = Window()->mTimerGradient.Evaluate(c.share);
        EXPECT_FLOAT_EQ(fill.r, expected.r);
        EXPECT_FLOAT_EQ(fill.g, expected.g);
    }
    // The gradient runs from red at time out to green at full time.
    EXPECT_GT(Window()->mTimerGradient.Evaluate(0).r, Window()->mTimerGradient.Evaluate(0).g);
    EXPECT_GT(Window()->mTimerGradient.Evaluate(1).g, Window()->mTimerGradient.Evaluate(1).r);
}

TEST_F(InGameWindow, TheStageTimerDrivesTheClockAndAStageStartFillsIt) {
    Play(2);
    EXPECT_EQ(Window()->mTextStageNum->GetText(), "2");
    EXPECT_EQ(TimeText()->GetText(), "1:10");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(Window()->mContnet->ActiveSelf());
    world.RunFor(7.05);
    EXPECT_EQ(TimeText()->GetText(), "1:03");
    EXPECT_NEAR(Bar(), 63.0f / 70.0f, 1e-5f);
    // A stage without time: the screen shows an empty bar, never NaN.
    Manager()->PlayTime = 0;
    Window()->SetData(2, 0);
    EXPECT_EQ(TimeText()->GetText(), "0:00");
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

TEST_F(InGameWindow, CustomerQueueEdgeCases) {
    ASSERT_EQ(Customers().size(), 3u);
    struct Case {
        int phases, avatars;
        int shown;
        std::size_t drawn;  // avatars drawn for the stage
        bool distinct;
    };
    const Case cases[] = {
        {1, 6, 1, 1, true}, {2, 6, 2, 2, true}, {3, 6, 3, 3, true},
        {5, 6, 3, 5, true},    // more phases than seats: as many customers as seats
        {3, 0, 0, 0, true},    // no avatars: no customer, nothing read past the list
        {4, 2, 3, 4, false},   // more phases than avatars: the first ones come again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phases) + " phases, " + std::to_string(c.avatars) + " avatars");
        Tune([&](auto& s) { s.AvatarCount = c.avatars; });
        Manager()->MaxStagePhase = c.phases;
        Manager()->CurrentStagePhase = 1;
        Window()->UpdateCustomer();
        Window()->RefreshCustomer();
        EXPECT_EQ(ShownCustomers(), c.shown);
        ASSERT_EQ(Window()->CustomerAvatrs.size(), c.drawn);
        std::set<std::string> names;
        for (auto& s : Window()->CustomerAvatrs) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->name.rfind("Avatar_0", 0), 0u) << s->name;
            names.insert(s->name);
        }
        if (c.distinct) EXPECT_EQ(names.size(), c.drawn);
        for (std::size_t i = 0; i < Customers().size(); ++i)
            if (Customers()[i]->Owner().ActiveSelf())
                EXPECT_EQ(Customers()[i]->GetSprite(), Window()->CustomerAvatrs[i]);
    }
}

TEST_F(InGameWindow, AThreePhaseStagePlaysBothPhaseChangesWithTheTrash) {
    Play(16);
    ASSERT_EQ(Manager()->MaxStagePhase, 3);
    EXPECT_FALSE(Window()->IsTrashShown());
    EXPECT_EQ(ShownCustomers(), 3);
    engine::Image* front = Customers()[0];
    const float frontX = front->GetTransform().LocalPosition().x;
    // One part seated in the bar when the phase ends: it is swept with the board.
    game::Part* seated = BoardPart();
    Manager()->CollectPart(seated);
    ASSERT_TRUE(world.RunUntil([&] { return seated->ActionController()->IsCompleteAction(); }, 2));
    engine::Ref<game::Part> seatedRef(seated);

    for (int change = 1; change <= 2; ++change) {
        SCOPED_TRACE("phase change " + std::to_string(change));
        std::vector<engine::Ref<game::Part>> old = Parts();
        ASSERT_FALSE(old.empty());
        FinishPhase();
        ASSERT_TRUE(RunUntilState(EGameState::ChangePhase, 1));
        EXPECT_TRUE(Window()->IsTrashShown());
        engine::AudioManager::Get().ClearHistory();
        world.RunFor(0.9);
        EXPECT_TRUE(Window()->IsTrashShown());
        for (auto& p : old) EXPECT_NE(p->Owner().Layer(), engine::Layers::NameToLayer("Answer")) << "not yet swept";
        world.RunFor(0.2);  // 1.1 s: the sweep has begun, towards the path as it lay then
        const glm::vec3 end = PathPoint(2);
        for (auto& p : old) {
            EXPECT_EQ(p->Owner().Layer(), engine::Layers::NameToLayer("Answer"));
            EXPECT_TRUE(p->Rigidbody()->IsKinematic());
        }
        world.RunFor(0.7);  // 1.8 s: the trash is closing; every sweep (at most 0.75 s) is over
        EXPECT_TRUE(Window()->mAnimatorTrash->IsInState("Exit") || Window()->mAnimatorTrash->IsInState("Gone"));
        bool collecting = false;
        for (auto& s : engine::AudioManager::Get().History()) collecting |= s.name == "CollectingTrash";
        EXPECT_TRUE(collecting);
        for (auto& p : old) {
            ASSERT_TRUE(p);
            EXPECT_FALSE(p->Owner().ActiveSelf()) << "every part of the old phase is hidden";
            if (p.Get() == seatedRef.Get()) continue;  // pinned to its plate, it shrinks there
            EXPECT_LT(glm::distance(p->GetTransform().Position(), end), 1e-3f);
            EXPECT_NEAR(p->GetTransform().LocalScale().x, Window()->mTrash->mTrashScale, 1e-4f);
        }
        ASSERT_TRUE(RunUntilState(EGameState::Playing, 1));
        EXPECT_FALSE(Window()->IsTrashShown());
        EXPECT_EQ(Manager()->CurrentStagePhase, change + 1);
        world.RunFor(0.5);
        // The next customer has stepped up to the front seat.
        EXPECT_NEAR(Customers()[change]->GetTransform().LocalPosition().x, frontX, 0.5f);
        EXPECT_LT(Customers()[change - 1]->GetColor().a, 0.01f);
    }
    EXPECT_EQ(Window()->CompletePhaseCount, 2);
}

TEST_F(InGameWindow, ThePhaseShowEndsWhenTheSceneIsLeft) {
    Play(6);
    FinishPhase();
    ASSERT_TRUE(RunUntilState(EGameState::ChangePhase, 1));
    std::vector<engine::Ref<game::Part>> old = Parts();
    world.RunFor(0.5);
    game::Utils::LoadSceneAsync("Elsewhere");
    ASSERT_TRUE(world.RunUntil([&] { return Manager() == nullptr; }, 2));
    world.RunFor(2.5);
    EXPECT_FALSE(Window() && Window()->IsTrashShown());
    auto* pooled = engine::FindFirstObjectOfType<game::UIInGameWindow>(true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_FALSE(pooled->IsTrashShown());
    for (auto& p : old) EXPECT_FALSE(p) << "the old board went with its scene";
}

TEST_F(InGameWindow, ARetryOnTheSameScreenStartsTheQueueAndClockAfresh) {
    Play(6);
    FinishPhase();
    ASSERT_TRUE(RunUntilState(EGameState::ChangePhase, 1));
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 4));
    ASSERT_EQ(Manager()->CurrentStagePhase, 2);
    world.RunFor(1);
    engine::Image* front = Customers()[0];
    EXPECT_LT(front->GetColor().a, 0.01f);
    Manager()->SetGameState(EGameState::Fail);
    Manager()->SetGame(6);
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 3));
    world.RunFor(0.1);
    EXPECT_TRUE(Window()->mAnimatorCustomer->IsInState("Queue_1"));
    EXPECT_NEAR(front->GetColor().a, 1.0f, 1e-4f);
    EXPECT_EQ(ShownCustomers(), 2);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_FALSE(Window()->IsTrashShown());
}

TEST_F(InGameWindow, TheStageNumberBoxFitsItsNumberAtOnce) {
    // The box sizes itself to its content; the screen rebuilds its layout in the same call.
    engine::RectTransform* box = Window()->mRectStageNum.Get();
    Manager()->PlayTime = 60;
    Window()->SetData(7, 60);
    const float narrow = box->SizeDelta().x;
    Window()->SetData(12345, 60);
    EXPECT_GT(box->SizeDelta().x, narrow + 40.0f);
    Window()->SetData(7, 60);
    EXPECT_FLOAT_EQ(box->SizeDelta().x, narrow);
}

TEST_F(InGameWindow, PauseButtonPushesThePausePopup) {
    Play(2);
    Window()->mButtonPause->onClick.Invoke();
    world.RunFor(0.5);
    EXPECT_NE(game::UIManager::Instance()->GetUI<game::ManagedUIBase>("UI_Pause_Popup"), nullptr);
}

TEST_F(InGameWindow, TheTutorialDimsTheScreenAndLiftsTheGoal) {
    Play(1);
    EXPECT_TRUE(Window()->Image_Dimed->Owner().ActiveSelf());
    EXPECT_TRUE(Window()->mCanvasGoals->overrideSorting);
    Manager()->FinishTutorial();
    EXPECT_FALSE(Window()->Image_Dimed->Owner().ActiveSelf());
    EXPECT_FALSE(Window()->mCanvasGoals->overrideSorting);
}

// The tutorial camera lifts the board's parts over the screen; a popup over the screen covers
// them again, and they come back when it closes.
TEST_F(InGameWindow, APopupOverTheTutorialCoversItsLiftedParts) {
    Play(1);
    engine::GameObject& tutorialCamera =
        game::GameManager::Instance()->mCameraController->CameraDic().at(game::ECamera::Tutorial)->Owner();
    world.RunFrames(1);
    EXPECT_TRUE(tutorialCamera.ActiveSelf());
    Window()->mButtonPause->onClick.Invoke();
    world.RunFor(0.5);
    ASSERT_NE(game::UIManager::Instance()->GetUI<game::ManagedUIBase>("UI_Pause_Popup"), nullptr);
    EXPECT_FALSE(tutorialCamera.ActiveSelf());
    game::UIManager::Instance()->GetUI<game::ManagedUIBase>("UI_Pause_Popup")->Close();
    world.RunFor(0.5);
    EXPECT_TRUE(tutorialCamera.ActiveSelf());
    Manager()->FinishTutorial();
    world.RunFrames(1);
    EXPECT_FALSE(tutorialCamera.ActiveSelf());
}

}  // namespace

// Parts seated on the bar are seen through the UI camera's perspective, in front of their
// plates: each settles where the player sees its plate's centre, at a phone's window shapes,
// and shows its top to the key light as a part lying flat on the board does.
TEST_F(InGameWindow, SeatedPartsSettleCentredOnTheirPlatesAndLitAsOnTheBoard) {
    struct Shape {
        int w, h;
    };
    const Shape shapes[] = {{540, 960}, {1080, 2400}};
    const char* ids[] = {"P_Tortilla", "P_Patty", "P_Lettuce"};
    engine::RenderModule& render = E().Module<engine::RenderModule>();
    const glm::vec3 toLight = -glm::normalize(render.Lighting().direction);
    const float boardLight = glm::dot(glm::vec3(0, 1, 0), toLight);
    // The game's screens draw on a plane in front of the UI camera, as the start scene sets its
    // main canvas up; this world's stand-in canvas is made so.
    engine::Canvas* screens = game::UIManager::Instance()->MainCanvas.Get();
    ASSERT_NE(screens, nullptr);
    screens->renderMode = engine::RenderMode::ScreenSpaceCamera;
    screens->planeDistance = 100;
    screens->SetWorldCamera(FindCamera("UI Camera"));
    engine::Canvas::ForceUpdateCanvases();
    Play(6);
    std::vector<game::Part*> seated;
    for (const char* id : ids) {
        game::Part* p = BoardPart(id);
        ASSERT_NE(p, nullptr) << id;
        Manager()->CollectPart(p);
        seated.push_back(p);
    }
    ASSERT_TRUE(world.RunUntil([&] {
        for (auto* p : seated)
            if (!p->ActionController()->IsCompleteAction()) return false;
        return true;
    }, 3));
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        E().GetPlatform().SetScreenSize(s.w, s.h);
        engine::Canvas::ForceUpdateCanvases();
        world.RunFor(0.3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(ids[i]);
            ASSERT_EQ(Manager()->CollectionParts[i].Get(), seated[i]);
            game::UIBar* plate = Manager()->BarController()->GetUIBar(i);
            engine::Camera* camera = plate->mCanvas->RootCanvas()->WorldCamera();
            ASSERT_NE(camera, nullptr);
            glm::vec3 part = camera->WorldToScreenPoint(seated[i]->GetTransform().Position());
            glm::vec3 centre = camera->WorldToScreenPoint(plate->GetTransform().Position());
            EXPECT_LT(glm::distance(glm::vec2(part), glm::vec2(centre)), 1.0f)
                << "part at " << part.x << "," << part.y << ", plate centre at " << centre.x << "," << centre.y;
            glm::vec3 up = seated[i]->GetTransform().Up();
            EXPECT_NEAR(glm::dot(up, toLight), boardLight, 0.03f) << "up " << up.x << "," << up.y << "," << up.z;
        }
    }
}

// While the timer helper's model is away by the clock, its button keeps showing the icon.
TEST_F(InGameWindow, AHelperButtonKeepsItsIconWhileItsModelIsAway) {
    Play(6);
    game::UserManager::Instance()->AddItemCount(1002, 1);
    auto* item = Find("Content/HelperItems/UIHelperItem_Timer")->GetComponent<game::UITimerItem>();
    ASSERT_NE(item, nullptr);
    item->UpdateItemInfo();
    item->OnClick_Item();
    world.RunFor(1.0);
    ASSERT_TRUE(item->IsRunning);
    engine::GameObject& model = item->mRectTransformModel->Owner();
    engine::GameObject& button = item->mButtonItem->Owner();
    EXPECT_GT(glm::distance(model.GetTransform().Position(), button.GetTransform().Position()), 1.0f)
        << "the model has flown";
    engine::Transform* icon = button.GetTransform().Find("Image_Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->Owner().ActiveInHierarchy());
    auto* image = icon->Owner().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), model.GetComponent<engine::Image>()->GetSprite());
    EXPECT_GT(image->GetColor().a, 0.2f);
}
