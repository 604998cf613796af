// Pointer hits across overlapping canvases, clicks, and the over-UI query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class EventFixture : public uitest::UiTest {
protected:
    EventFixture() { SetScreen(1000, 1000); }

    // A full-screen-centred button that records its clicks by name.
    Button* MakeButton(const char* name, Transform* parent, glm::vec2 pos = {0, 0}, glm::vec2 size = {400, 400}) {
        RectTransform* rt = uitest::MakeBox(name, parent, pos, size);
        rt->Owner().AddComponent<Image>();
        auto* b = rt->Owner().AddComponent<Button>();
        std::string n = name;
        b->onClick.Subscribe([this, n] { clicks.push_back(n); });
        return b;
    }
    std::string TopName(glm::vec2 p) {
        Canvas::ForceUpdateCanvases();
        auto hits = EventSystem::Get().RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().graphic->Owner().Name();
    }
    std::vector<std::string> clicks;
};

}  // namespace

// Which of several overlapping canvases takes the pointer: a table of layouts.
TEST_F(EventFixture, HitOrderFollowsSortingThenHierarchy) {
    struct Case {
        const char* name;
        int orderA, orderB;
        bool bFirstInHierarchy;
        const char* expected;
    };
    const Case cases[] = {
        {"higher_sorting_wins", 5, 1, false, "A"},
        {"higher_sorting_wins_even_if_earlier", 1, 5, true, "B"},
        {"equal_sorting_later_in_hierarchy_wins", 0, 0, false, "B"},
        {"equal_sorting_later_in_hierarchy_wins_2", 0, 0, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        auto build = [&](const char* name, int order) {
            Canvas* cv = uitest::MakeCanvas(name, order);
            made.push_back(&cv->Owner());
            MakeButton(name, &cv->GetTransform());
        };
        if (c.bFirstInHierarchy) {
            build("B", c.orderB);
            build("A", c.orderA);
        } else {
            build("A", c.orderA);
            build("B", c.orderB);
        }
        EXPECT_EQ(TopName({500, 500}), c.expected);
        clicks.clear();
        uitest::Tap(world, {500, 500});
        EXPECT_EQ(clicks, std::vector<std::string>{c.expected});
        for (GameObject* o : made) Destroy(o);
        world.Step();
    }
}

// Inside one canvas the later sibling is drawn above and hit first; a nested canvas that
// overrides sorting stands above or below by its own order.
TEST_F(EventFixture, NestedOverrideCanvasAndSiblings) {
    Canvas* root = uitest::MakeCanvas("Root", 0);
    MakeButton("Early", &root->GetTransform());
    RectTransform* nestedRt = uitest::MakeBox("Nested", &root->GetTransform(), {0, 0}, {400, 400});
    auto* nested = nestedRt->Owner().AddComponent<Canvas>();
    MakeButton("InNested", &nestedRt->GetTransform());
    MakeButton("Late", &root->GetTransform());
    EXPECT_EQ(TopName({500, 500}), "Late");  // no override: hierarchy order inside the root
    nested->overrideSorting = true;
    nested->sortingOrder = 3;
    EXPECT_EQ(TopName({500, 500}), "InNested");
    nested->sortingOrder = -1;
    EXPECT_EQ(TopName({500, 500}), "Late");
    // The draw list shows the same order, bottom first.
    auto list = BuildDrawList();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].canvas, nested);
    ASSERT_EQ(list.batches[1].items.size(), 2u);
    EXPECT_EQ(list.batches[1].items[0].source->Owner().Name(), "Early");
    EXPECT_EQ(list.batches[1].items[1].source->Owner().Name(), "Late");
    // Moving a sibling last brings it to the top.
    root->GetTransform().Find("Early")->SetAsLastSibling();
    EXPECT_EQ(TopName({500, 500}), "Early");
}

TEST_F(EventFixture, ClickNeedsPressAndReleaseOverSameButton) {
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    Button* left = MakeButton("Left", &canvas->GetTransform(), {-250, 0}, {400, 400});
    MakeButton("Right", &canvas->GetTransform(), {250, 0}, {400, 400});
    Input& in = Input::Get();
    // Press on Left, release on Right: nothing.
    auto press = [&](glm::vec2 down, glm::vec2 move, glm::vec2 up) {
        in.QueuePointerDown(down);
        world.Step();
        in.QueuePointerMove(move);
        world.Step();
        in.QueuePointerUp(up);
        world.Step();
    };
    press({250, 500}, {750, 500}, {750, 500});
    EXPECT_TRUE(clicks.empty());
    // Press outside any button, release on Left: nothing.
    press({500, 950}, {250, 500}, {250, 500});
    EXPECT_TRUE(clicks.empty());
    // Press and release on Left, moving inside it: one click.
    press({250, 500}, {260, 520}, {260, 520});
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    // Not interactable or inactive: no click.
    left->interactable = false;
    uitest::Tap(world, {250, 500});
    left->interactable = true;
    left->SetEnabled(false);
    uitest::Tap(world, {250, 500});
    EXPECT_EQ(clicks.size(), 1u);
    left->SetEnabled(true);
    left->Owner().SetActive(false);
    uitest::Tap(world, {250, 500});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventFixture, PointerOverUiAndPassThrough) {
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    Button* b = MakeButton("Pause", &canvas->GetTransform(), {0, 300}, {200, 200});
    RectTransform* deco = uitest::MakeBox("Deco", &canvas->GetTransform(), {0, 300}, {200, 200});
    auto* decoImage = deco->Owner().AddComponent<Image>();
    decoImage->raycastTarget = false;  // drawn above, lets the pointer through
    Input& in = Input::Get();
    in.QueuePointerDown({500, 800});
    world.Step();
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::Get().PressedObject(), &b->Owner());
    in.QueuePointerUp({500, 800});
    world.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
    in.QueuePointerDown({500, 200});  // the board below the UI
    world.Step();
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject());
    in.QueuePointerUp({500, 200});
    world.Step();
    // A hidden canvas blocks nothing.
    canvas->Owner().SetActive(false);
    EXPECT_FALSE(EventSystem::Get().IsPointOverGameObject({500, 800}));
}

TEST_F(EventFixture, ThrowingHandlerIsLoggedAndFrameGoesOn) {
    LogCapture log;
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    Button* b = MakeButton("Boom", &canvas->GetTransform());
    b->onClick.Subscribe([] { throw std::runtime_error("handler failed"); });
    uitest::Tap(world, {500, 500});
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Boom"});
    uitest::Tap(world, {500, 500});
    EXPECT_EQ(clicks.size(), 2u);
}

// Custom widgets receive down, up and click through the receiver interfaces; the nearest
// receiver up the hierarchy from the hit graphic takes them.
namespace {
class Recorder : public Component, public PointerDownReceiver, public PointerUpReceiver, public PointerClickReceiver {
public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEvent&) override { seen.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { seen.push_back("up"); }
    void OnPointerClick(const PointerEvent& e) override {
        seen.push_back("click:" + (e.target ? e.target->Owner().Name() : std::string()));
    }
};
}  // namespace

TEST_F(EventFixture, ReceiversUpTheHierarchy) {
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* panel = uitest::MakeBox("Panel", &canvas->GetTransform(), {0, 0}, {600, 600});
    auto* rec = panel->Owner().AddComponent<Recorder>();
    RectTransform* icon = uitest::MakeBox("Icon", &panel->GetTransform(), {0, 0}, {100, 100});
    icon->Owner().AddComponent<Image>();
    uitest::Tap(world, {500, 500});
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"down", "up", "click:Icon"}));
    uitest::Tap(world, {100, 100});  // nothing there
    EXPECT_EQ(rec->seen.size(), 3u);
}

// A scripted tap aims at the centre of a named object's rect, through whatever canvas draws it.
TEST_F(EventFixture, ScriptedTapOnNamedObject) {
    Canvas* canvas = uitest::MakeCanvas("MainCanvas");
    auto* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    RectTransform* screen = uitest::MakeRect("UI_Lobby_Window", &canvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                             {0, 0}, {0, 0});
    RectTransform* bottom = uitest::MakeRect("Bottom", &screen->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
    MakeButton("Button_Play", &bottom->GetTransform(), {300, 0}, {200, 120});
    MakeButton("Button_Play", &canvas->GetTransform(), {0, 0}, {10, 10})->Owner().SetActive(false);  // hidden twin
    EXPECT_EQ(RectTransformUtility::FindUiObject("UI_Lobby_Window/Missing"), nullptr);
    GameObject* play = RectTransformUtility::FindUiObject("UI_Lobby_Window/Bottom/Button_Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(RectTransformUtility::FindUiObject("Button_Play"), play);
    // Each name is a descendant of the one before, not necessarily a child.
    EXPECT_EQ(RectTransformUtility::FindUiObject("UI_Lobby_Window/Button_Play"), play);
    glm::vec2 centre;
    ASSERT_TRUE(RectTransformUtility::TryGetScreenCenter(*play, centre));
    float s = 1000.0f / 1080;
    EXPECT_NEAR(centre.x, 500 + 300 * s, 1e-3);
    EXPECT_NEAR(centre.y, 150 * s, 1e-3);
    uitest::Tap(world, centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button_Play"});
}

// Overlays stand above camera canvases whatever their sorting orders; world-space canvases
// take the pointer through their camera.
TEST_F(EventFixture, OverlayAboveCameraAndWorldCanvases) {
    GameObject* camObj = GameObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->GetTransform().SetPosition({0, 0, -10});
    Canvas* camCanvas = uitest::MakeCanvas("CamCanvas", 100);
    camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->SetWorldCamera(cam);
    MakeButton("OnCamera", &camCanvas->GetTransform());
    Canvas* overlay = uitest::MakeCanvas("Overlay", -5);
    Button* top = MakeButton("OnOverlay", &overlay->GetTransform());
    EXPECT_EQ(TopName({500, 500}), "OnOverlay");
    top->Owner().SetActive(false);
    EXPECT_EQ(TopName({500, 500}), "OnCamera");
    camCanvas->Owner().SetActive(false);

    // A world-space panel 2 x 1 units at the origin, seen by the camera 10 units back.
    Canvas* worldCanvas = uitest::MakeCanvas("WorldCanvas");
    worldCanvas->renderMode = RenderMode::WorldSpace;
    worldCanvas->SetWorldCamera(cam);
    auto* wrt = worldCanvas->GetComponent<RectTransform>();
    wrt->SetSizeDelta({200, 100});
    worldCanvas->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeButton("Sign", &worldCanvas->GetTransform(), {0, 0}, {200, 100});
    glm::vec2 centre = glm::vec2(cam->WorldToScreenPoint({0, 0, 0}));
    glm::vec2 outside = glm::vec2(cam->WorldToScreenPoint({1.5f, 0, 0}));
    EXPECT_EQ(TopName(centre), "Sign");
    EXPECT_EQ(TopName(outside), "");
    uitest::Tap(world, centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Sign"});
}
