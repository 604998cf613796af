// Widgets: change events, fills, gradients, safe area, templates, draw items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;
using uitest::UiTest;

// Each step sets a value from code; the event fires exactly when the value changes.
TEST_F(UiTest, ChangeEventsFireOnCodeChangesOnlyWhenDifferent) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    GameObject* o = &uitest::MakeBox("Widgets", &canvas->GetTransform(), {0, 0}, {100, 100})->Owner();
    auto* toggle = o->AddComponent<Toggle>();
    auto* slider = o->AddComponent<Slider>();
    auto* field = o->AddComponent<InputField>();
    std::vector<std::string> events;
    toggle->onValueChanged.Subscribe([&](bool v) { events.push_back(std::string("toggle:") + (v ? "on" : "off")); });
    // std::to_string writes six decimals, so the first four characters of "0.500000" give "0.50",
    // which keeps the expected strings short.
    slider->onValueChanged.Subscribe([&](float v) { events.push_back("slider:" + std::to_string(v).substr(0, 4)); });
    field->onValueChanged.Subscribe([&](const std::string& s) { events.push_back("field:" + s); });

    struct Step {
        std::function<void()> act;
        std::vector<std::string> expect;
    };
    // The order of the steps matters, since each starts from the state the one before left. The
    // toggle starts off, so the first step is silent. SetIsOnWithoutNotify(false) changes the
    // state without an event, which is why the next SetIsOn(true) fires again. The NaN step is
    // silent because the slider already stands at 0 after -2.
    const Step steps[] = {
        {[&] { toggle->SetIsOn(false); }, {}},
        {[&] { toggle->SetIsOn(true); }, {"toggle:on"}},
        {[&] { toggle->SetIsOn(true); }, {}},
        {[&] { toggle->SetIsOnWithoutNotify(false); }, {}},
        {[&] { toggle->SetIsOn(true); }, {"toggle:on"}},
        {[&] { slider->SetValue(0.5f); }, {"slider:0.50"}},
        {[&] { slider->SetValue(0.5f); }, {}},
        {[&] { slider->SetValue(3.0f); }, {"slider:1.00"}},  // a share above 1 shows as full
        {[&] { slider->SetValue(1.5f); }, {}},               // still clamped to 1: no change
        {[&] { slider->SetValue(-2.0f); }, {"slider:0.00"}},
        {[&] { slider->SetValue(std::nanf("")); }, {}},      // NaN reads as the minimum
        {[&] { field->SetText("Lv 3"); }, {"field:Lv 3"}},
        {[&] { field->SetText("Lv 3"); }, {}},
        {[&] { field->SetText(""); }, {"field:"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Emptied before each step, so an empty expectation proves that this step fired nothing,
        // whatever came before it.
        events.clear();
        steps[i].act();
        EXPECT_EQ(events, steps[i].expect) << "step " << i;
    }
    // The last slider step passed NaN; the stored value must be a real 0, not NaN, which would
    // fail this comparison.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiTest, ToggleClicksAndGroups) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* groupRt = uitest::MakeBox("Group", &canvas->GetTransform(), {0, 0}, {1000, 1000});
    groupRt->Owner().AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform* rt = uitest::MakeBox(i ? "B" : "A", &groupRt->GetTransform(), {i ? 250.0f : -250.0f, 0}, {200, 200});
        rt->Owner().AddComponent<Image>();
        RectTransform* mark = uitest::MakeBox("Check", &rt->GetTransform(), {0, 0}, {50, 50});
        auto* markImage = mark->Owner().AddComponent<Image>();
        // The mark covers the middle of its toggle, exactly where the taps land. Taking it out of
        // hit testing leaves the toggle's own Image to receive them.
        markImage->raycastTarget = false;
        toggles[i] = rt->Owner().AddComponent<Toggle>();
        toggles[i]->graphicPath = "Check";
        toggles[i]->groupPath = ".";
    }
    toggles[0]->SetIsOn(true);
    // B is centred 250 right of the middle, at pixel 500 + 250 = 750. Switching it on must switch
    // A off, because both belong to the same group.
    uitest::Tap(world, {750, 500});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // The check mark shows the state through its Image being enabled or disabled, so it is the
    // component that is tested here and not whether the object is active.
    EXPECT_TRUE(groupRt->GetTransform().Find("B/Check")->Owner().GetComponent<Image>()->Enabled());
    EXPECT_FALSE(groupRt->GetTransform().Find("A/Check")->Owner().GetComponent<Image>()->Enabled());
    uitest::Tap(world, {750, 500});  // the group keeps one on
    EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(UiTest, InputFieldEditingAndLimit) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Field", &canvas->GetTransform(), {0, 0}, {400, 100});
    rt->Owner().AddComponent<Image>();
    RectTransform* label = uitest::MakeBox("Text", &rt->GetTransform(), {0, 0}, {400, 100});
    auto* shown = label->Owner().AddComponent<Text>();
    auto* field = rt->Owner().AddComponent<InputField>();
    field->textComponentPath = "Text";
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    // The field is centred on the screen, so this tap lands on it and gives it the focus before
    // anything is typed.
    uitest::Tap(world, {500, 500});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(InputField::Focused(), field);
    field->TypeText("12");
    // Only two of the four places are left after "12", so "34" is taken and "56" is dropped: the
    // limit cuts the typed text and does not refuse it whole.
    field->TypeText("3456");
    EXPECT_EQ(field->GetText(), "1234");
    // The Text named by textComponentPath must show the edited value at once; no frame runs
    // between typing and this check.
    EXPECT_EQ(shown->GetText(), "1234");
    field->Backspace();
    field->EndEdit();
    // Comparing the whole vector proves that the end event came exactly once and carried the text
    // as it stood after the backspace, "123". Ending the edit also clears the shared focus, as the
    // next check shows.
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
    EXPECT_EQ(InputField::Focused(), nullptr);
}

namespace {
struct FillCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    FillMethod method;
    // In the cases below, 0 starts from the left or the bottom and 1 from the right or the top,
    // depending on the method.
    int origin;
    float amount;
    glm::vec2 quadMin, quadMax;  // in the 200x100 rect's own units (centre pivot)
};
// WithParamInterface adds GetParam to the UiTest fixture, so each case runs as its own test with a
// fresh world.
class Fills : public UiTest, public ::testing::WithParamInterface<FillCase> {};
}  // namespace

TEST_P(Fills, LinearFillsCutTheQuad) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Bar", &canvas->GetTransform(), {0, 0}, {200, 100});
    auto* img = rt->Owner().AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = GetParam().method;
    img->fillOrigin = GetParam().origin;
    img->SetFillAmount(GetParam().amount);
    std::vector<UiDrawItem> items;
    img->Populate(items);
    // A case whose quad has no width stands for "nothing is drawn": Populate must then add no item
    // at all, not one of zero size. The return keeps the corner checks below from reading an empty
    // list.
    if (GetParam().quadMax.x <= GetParam().quadMin.x) {
        EXPECT_TRUE(items.empty());
        return;
    }
    ASSERT_EQ(items.size(), 1u);
    const UiQuad& q = items[0].quad;
    // The rect's centre lies at pixel (500, 500), so its own units only need 500 added. Corner 0
    // is the lower left and corner 2 the upper right: "left_quarter" runs from (400, 450) to (450,
    // 550).
    EXPECT_NEAR(q.screen[0].x, 500 + GetParam().quadMin.x, 1e-3);
    EXPECT_NEAR(q.screen[0].y, 500 + GetParam().quadMin.y, 1e-3);
    EXPECT_NEAR(q.screen[2].x, 500 + GetParam().quadMax.x, 1e-3);
    EXPECT_NEAR(q.screen[2].y, 500 + GetParam().quadMax.y, 1e-3);
}

// The bar is 200 by 100, so a quarter across is 50 wide: -100 to -50 from the left, 50 to 100 from
// the right. A tenth from the top is 10 high, 40 to 50. Amounts outside 0 to 1 are clamped: 7
// fills the whole bar and -1 leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Image, Fills,
    ::testing::Values(FillCase{"left_quarter", FillMethod::Horizontal, 0, 0.25f, {-100, -50}, {-50, 50}},
                      FillCase{"right_quarter", FillMethod::Horizontal, 1, 0.25f, {50, -50}, {100, 50}},
                      FillCase{"bottom_half", FillMethod::Vertical, 0, 0.5f, {-100, -50}, {100, 0}},
                      FillCase{"top_tenth", FillMethod::Vertical, 1, 0.1f, {-100, 40}, {100, 50}},
                      FillCase{"over_one_is_full", FillMethod::Horizontal, 0, 7.0f, {-100, -50}, {100, 50}},
                      FillCase{"empty_draws_nothing", FillMethod::Horizontal, 0, -1.0f, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Radial fills sweep by angle: where the sweep ends on an edge midpoint or a diagonal the fan's
// area is exactly the filled share; the sweep starts at the origin and turns the chosen way.
TEST_F(UiTest, RadialFillSweepsFromOrigin) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Clock", &canvas->GetTransform(), {0, 0}, {100, 100});
    auto* img = rt->Owner().AddComponent<Image>();
    img->type = ImageType::Filled;
    // Populates afresh on every call, so it reflects the settings of that moment. at(0) throws
    // when nothing was drawn, which fails the test instead of reading past the end.
    auto fan = [&] {
        std::vector<UiDrawItem> items;
        img->Populate(items);
        return items.at(0).fanUv;
    };
    // Adds up the triangles that share the fan's first point, each half the absolute cross product
    // of two edges. Because uv covers a unit square, the sum is directly the share filled. For an
    // eighth from the top, the points (0.5, 0.5), (0.5, 1) and (1, 1) give 0.125.
    auto area = [&] {
        auto f = fan();
        float a = 0;
        for (std::size_t i = 1; i + 1 < f.size(); ++i) {
            glm::vec2 u = f[i] - f[0], v = f[i + 1] - f[0];
            a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
        }
        return a;
    };
    // Other amounts would not match, since equal angles do not cover equal areas of a square: a
    // sixteenth of a full turn, 22.5 degrees from the top, covers about 0.052 and not 0.0625.
    struct Case {
        FillMethod m;
        std::vector<float> amounts;
    } cases[] = {{FillMethod::Radial360, {0.125f, 0.25f, 0.5f, 0.75f, 1}},
                 {FillMethod::Radial180, {0.5f, 1}},
                 {FillMethod::Radial90, {0.5f, 1}}};
    // The area must not depend on the origin or the direction, so each method is tried with all
    // four origins, both ways round.
    for (const Case& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : c.amounts) {
                    img->fillMethod = c.m;
                    img->fillOrigin = origin;
                    img->fillClockwise = cw;
                    img->SetFillAmount(amount);
                    EXPECT_NEAR(area(), amount, 1e-4) << static_cast<int>(c.m) << " " << origin << " " << cw << " " << amount;
                }
    // A clock from the top, clockwise: a quarter ends at the right edge's middle.
    img->fillMethod = FillMethod::Radial360;
    // For a full-circle fill, origin 2 is the top: the first point after the centre must be the
    // top edge's middle, (0.5, 1). The last point is where the sweep ends.
    img->fillOrigin = 2;
    img->fillClockwise = true;
    img->SetFillAmount(0.25f);
    auto f = fan();
    EXPECT_NEAR(glm::distance(f[1], glm::vec2(0.5f, 1)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(f.back(), glm::vec2(1, 0.5f)), 0, 1e-5);
    img->fillClockwise = false;
    // The same quarter turned the other way ends at the left edge's middle, which the area checks
    // above could not tell apart from the right one.
    EXPECT_NEAR(glm::distance(fan().back(), glm::vec2(0, 0.5f)), 0, 1e-5);
}

TEST_F(UiTest, SpritelessImagesAndDrawItems) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* dimRt = uitest::MakeBox("Dim", &canvas->GetTransform(), {0, 0}, {1000, 1000});
    auto* dim = dimRt->Owner().AddComponent<Image>();
    dim->color = Color::FromHex("#00000080");
    RectTransform* iconRt = uitest::MakeBox("Icon", &canvas->GetTransform(), {0, 0}, {64, 64});
    auto* icon = iconRt->Owner().AddComponent<Image>();
    // This is what separates the icon from the dim: both lack a sprite, but the dim is still drawn
    // as a plain coloured rect.
    icon->hideWithoutSprite = true;
    RectTransform* labelRt = uitest::MakeBox("Label", &canvas->GetTransform(), {0, 0}, {400, 100});
    auto* label = labelRt->Owner().AddComponent<Text>();
    label->SetText("Hi!");
    label->fontSize = 30;

    auto list = BuildDrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    auto& items = list.batches[0].items;
    ASSERT_EQ(items.size(), 2u);  // the dim as a plain rect, the label; the spriteless icon draws nothing
    EXPECT_EQ(items[0].kind, UiDrawKind::Rect);
    EXPECT_EQ(items[0].color, Color::FromHex("#00000080"));
    EXPECT_EQ(items[1].kind, UiDrawKind::Glyphs);
    ASSERT_EQ(items[1].glyphs.size(), 3u);
    ASSERT_NE(items[1].atlas, nullptr);
    EXPECT_GT(items[1].atlas->Version(), 0u);
    // The glyphs' coverage lies in the atlas under their uv.
    const UiGlyphQuad& h = items[1].glyphs[0];
    EXPECT_EQ(h.codepoint, U'H');
    // The mean of two opposite uv corners is the glyph's centre. In v it is flipped, because uv
    // counts from the bottom while the atlas rows count from the top: v = 0.9 in an atlas 512 high
    // is row 51.
    int px = static_cast<int>((h.quad.uv[0].x + h.quad.uv[2].x) / 2 * items[1].atlas->Width());
    int py = static_cast<int>((1 - (h.quad.uv[0].y + h.quad.uv[2].y) / 2) * items[1].atlas->Height());
    bool inked = false;
    // Looks 3 pixels left of the centre, where the H's crossbar passes, and over seven rows
    // because the bar need not lie exactly at mid height. The atlas has one value per pixel,
    // indexed by row * width + column.
    for (int dy = -3; dy <= 3; ++dy)
        inked = inked || items[1].atlas->Pixels()[static_cast<std::size_t>((py + dy) * items[1].atlas->Width() + px - 3)] > 0;
    EXPECT_TRUE(inked);

    // With a sprite the icon draws it; sprites named in templates resolve through the resolver.
    auto sprite = std::make_shared<Sprite>(Sprite{"P_Wheel", "Icon", {0, 0, 64, 64}, ""});
    // The resolver is static, so it serves every Image, and this lambda refers to the local
    // sprite. It must therefore be removed before the test ends.
    Image::SetSpriteResolver([&](const std::string& atlas, const std::string& name) -> std::shared_ptr<const Sprite> {
        return atlas == "Icon" && name == "P_Wheel" ? sprite : nullptr;
    });
    // Goes through the registered field reader, the way a template would. The string splits at the
    // slash into atlas "Icon" and sprite name "P_Wheel", the only pair the resolver answers.
    ComponentRegistry::Get().FindByName("Image")->FindField("sprite")->read(*icon, "Icon/P_Wheel", nullptr);
    list = BuildDrawList();
    ASSERT_EQ(list.batches[0].items.size(), 3u);
    // Items keep the order in which the objects were created under the canvas, so the icon now
    // appears between the dim and the label.
    EXPECT_EQ(list.batches[0].items[1].kind, UiDrawKind::Sprite);
    EXPECT_EQ(list.batches[0].items[1].sprite, sprite);
    // Without its sprite the icon falls back under hideWithoutSprite, and the list shrinks to two
    // items again.
    icon->SetSprite(nullptr);
    EXPECT_EQ(BuildDrawList().batches[0].items.size(), 2u);
    Image::SetSpriteResolver(nullptr);
}

TEST(GradientEval, KeysBlendAndClamp) {
    Gradient g;
    // The keys are out of time order on purpose of the check: 1, 0, 0.5. Blending still has to
    // happen between neighbours in time.
    from_json(nlohmann::json::parse(R"({"keys": [{"time": 1, "color": "#00FF00"}, {"time": 0, "color": "#FF0000"},
                                                 {"time": 0.5, "color": "#FFFF00"}]})"),
              g);
    // At 0.25 the colour is halfway from red to yellow, (1, 0.5, 0); at 0.75 halfway from yellow
    // to green, (0.5, 1, 0). Times outside the keys hold the nearest end colour, and NaN gives the
    // first one.
    struct Case {
        float t;
        Color expect;
    } cases[] = {{0, {1, 0, 0, 1}},        {0.25f, {1, 0.5f, 0, 1}}, {0.5f, {1, 1, 0, 1}}, {0.75f, {0.5f, 1, 0, 1}},
                 {1, {0, 1, 0, 1}},        {1.7f, {0, 1, 0, 1}},     {-3, {1, 0, 0, 1}},   {std::nanf(""), {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expect.r, 1e-4) << c.t;
        EXPECT_NEAR(got.g, c.expect.g, 1e-4) << c.t;
        EXPECT_NEAR(got.b, c.expect.b, 1e-4) << c.t;
    }
    // A gradient without keys has nothing to blend and must give the default Color.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color{});
}

TEST(SafeAreaAnchors, ShareOfTheScreen) {
    struct Case {
        // Given as x, y, width and height from the lower left. A rect at y 100 and 2200 high ends
        // at 2300, so on a screen 2400 high the upper anchor is 2300 / 2400.
        ScreenRect safe;
        int w, h;
        // When false, the lower inset is ignored and the panel reaches the screen's bottom edge,
        // while the top inset still counts.
        bool bottom;
        glm::vec2 mn, mx;
    } cases[] = {
        {{0, 0, 1080, 1920}, 1080, 1920, true, {0, 0}, {1, 1}},
        {{0, 100, 1080, 2200}, 1080, 2400, true, {0, 100.0f / 2400}, {1, 2300.0f / 2400}},
        {{0, 100, 1080, 2200}, 1080, 2400, false, {0, 0}, {1, 2300.0f / 2400}},
        {{132, 63, 2172, 1062}, 2436, 1125, true, {132.0f / 2436, 63.0f / 1125}, {2304.0f / 2436, 1}},
        {{0, 0, 0, 0}, 0, 0, true, {0, 0}, {1, 1}},  // no screen yet: the whole rect, no division by zero
    };
    for (const Case& c : cases) {
        auto [mn, mx] = SafeArea::Anchors(c.safe, c.w, c.h, c.bottom);
        EXPECT_NEAR(mn.x, c.mn.x, 1e-6);
        EXPECT_NEAR(mn.y, c.mn.y, 1e-6);
        EXPECT_NEAR(mx.x, c.mx.x, 1e-6);
        EXPECT_NEAR(mx.y, c.mx.y, 1e-6);
    }
}

TEST_F(UiTest, SafeAreaFitsPanelAndFollowsChanges) {
    SetScreen(1080, 2400);
    // Has to follow SetScreen, which would otherwise put the safe area back to the whole screen.
    world.GetEngine().GetPlatform().SetSafeArea({0, 100, 1080, 2200});
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    // Starts with an offset and a size of its own, so the checks below prove that adding SafeArea
    // clears both. Left in place, they would shift and enlarge the panel beyond what its anchors
    // give.
    RectTransform* panel = uitest::MakeBox("Safe", &canvas->GetTransform(), {30, 40}, {500, 500});
    panel->Owner().AddComponent<SafeArea>();
    EXPECT_EQ(panel->SizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(0, 0));
    UiRect r = panel->ScreenRect();
    EXPECT_NEAR(r.y, 100, 1e-3);
    EXPECT_NEAR(r.height, 2200, 1e-3);
    world.GetEngine().GetPlatform().SetSafeArea({0, 0, 1080, 2400});
    // The new area is picked up while the world steps; the panel needs no call of its own.
    world.Step();
    EXPECT_NEAR(panel->ScreenRect().height, 2400, 1e-3);
}

// Screens are built from JSON templates: every setting by its name.
TEST_F(UiTest, TemplateFieldsByName) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    GameObject* o = GameObject::Create("Thing", &canvas->GetTransform());
    // Finds each setting's reader by type and field name and runs it on the component. A failed
    // ASSERT leaves only this lambda, so the test goes on with the next component but is still
    // marked as failed.
    auto apply = [&](Component& c, const char* type, const char* json) {
        const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName(type);
        ASSERT_NE(info, nullptr) << type;
        // Kept in a named variable because items() only refers to the JSON value; a temporary
        // would be gone while the loop still reads it.
        const nlohmann::json settings = nlohmann::json::parse(json);
        for (auto& [k, v] : settings.items()) {
            const FieldInfo* f = info->FindField(k);
            ASSERT_NE(f, nullptr) << type << "." << k;
            f->read(c, v, nullptr);
        }
    };
    auto* rt = o->AddComponent<RectTransform>();
    apply(*rt, "RectTransform",
          R"({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [300, 60]})");
    auto* text = o->AddComponent<Text>();
    apply(*text, "Text", R"({"text": "Stage 3", "fontSize": 36, "color": "#FF8800FF", "alignment": "MiddleCenter",
                             "raycastTarget": false})");
    auto* button = o->AddComponent<Button>();
    apply(*button, "Button", R"({"interactable": false})");
    auto* toggle = o->AddComponent<Toggle>();
    apply(*toggle, "Toggle", R"({"isOn": true})");
    auto* slider = o->AddComponent<Slider>();
    apply(*slider, "Slider", R"({"value": 0.25})");
    auto* sub = uitest::MakeBox("Sub", &canvas->GetTransform(), {0, 0}, {10, 10});
    auto* nested = sub->Owner().AddComponent<Canvas>();
    apply(*nested, "Canvas", R"({"overrideSorting": true, "sortingOrder": 7, "renderMode": "ScreenSpaceCamera"})");
    auto* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    apply(*scaler, "CanvasScaler", R"({"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                       "matchWidthOrHeight": 1})");
    auto* group = GameObject::Create("Row", &canvas->GetTransform())->AddComponent<HorizontalLayoutGroup>();
    apply(*group, "HorizontalLayoutGroup", R"({"spacing": 12, "padding": {"left": 4, "top": 2}, "childAlignment": "LowerRight"})");

    UiRect r = rt->ScreenRect();
    // matchWidthOrHeight is 1, so only the height sets the scale: 1000 / 1920, about 0.521. The
    // offset of 10 becomes about 5.2 pixels, and the top edge lies 20 * 0.521, about 10.4 pixels,
    // below the screen's top.
    float s = 1000.0f / 1920;
    EXPECT_NEAR(r.x, 10 * s, 1e-3);
    EXPECT_NEAR(r.y + r.height, 1000 - 20 * s, 1e-3);
    EXPECT_EQ(text->GetText(), "Stage 3");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    // The template wrote "#FF8800FF"; a colour without the last pair must read as opaque for the
    // two to be equal.
    EXPECT_EQ(text->color, Color::FromHex("#FF8800"));
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // With overrideSorting on, the nested canvas sorts by its own 7 and not by its parent's order.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 7);
    EXPECT_FLOAT_EQ(group->spacing, 12);
    EXPECT_FLOAT_EQ(group->padding.left, 4);
    EXPECT_EQ(group->childAlignment, TextAnchor::LowerRight);
    // A bad enumeration name is reported with the choices.
    try {
        ComponentRegistry::Get().FindByName("Text")->FindField("alignment")->read(*text, "Centre", nullptr);
        // Reached only if the unknown name was accepted silently, which must count as a failure
        // too.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("MiddleCenter"), std::string::npos);
    }
}

// A template binds a button to an operation of a component above it by name.
TEST_F(UiTest, ButtonBindsClicksByName) {
    SetScreen(1000, 1000);
    // Created before the binding is read and the click made, so it catches the message about the
    // unknown method at either point.
    LogCapture log;
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* popup = uitest::MakeBox("UI_Clear_Popup", &canvas->GetTransform(), {0, 0}, {800, 800});
    auto* title = popup->Owner().AddComponent<Text>();
    RectTransform* rt = uitest::MakeBox("Button_Home", &popup->GetTransform(), {0, 0}, {200, 200});
    rt->Owner().AddComponent<Image>();
    auto* b = rt->Owner().AddComponent<Button>();
    // Each entry names a method and, if needed, its argument. SetText belongs to the Text on the
    // popup, the button's parent, so the lookup has to go up from the button.
    ComponentRegistry::Get().FindByName("Button")->FindField("onClick")->read(
        *b, nlohmann::json::parse(R"([{"method": "SetText", "arg": "Home"}, {"method": "OnClick_Missing"}])"), nullptr);
    int clicks = 0;
    // A handler added in code must still run beside the bound ones, even though one of those names
    // a method that does not exist.
    b->onClick.Subscribe([&] { ++clicks; });
    uitest::Tap(world, {500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(title->GetText(), "Home");
    EXPECT_TRUE(log.Contains("OnClick_Missing"));
}

// The pointer sets a slider where it presses and drags; the fill follows the value.
TEST_F(UiTest, SliderFollowsPointerAndMovesFill) {
    SetScreen(1000, 1000);
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* rt = uitest::MakeBox("Slider", &canvas->GetTransform(), {0, 0}, {400, 50});
    rt->Owner().AddComponent<Image>();
    RectTransform* fill = uitest::MakeRect("Fill", &rt->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = rt->Owner().AddComponent<Slider>();
    slider->fillRectPath = "Fill";
    std::vector<float> seen;
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Input& in = Input::Get();
    // The slider is 400 wide and centred, so it spans pixels 300 to 700 and 600 gives (600 - 300)
    // / 400 = 0.75. A step after each pointer event lets every position be handled on its own.
    in.QueuePointerDown({300 + 300, 500});  // 75 % along
    world.Step();
    in.QueuePointerMove({300 + 100, 500});
    world.Step();
    in.QueuePointerMove({100, 500});  // past the left end
    world.Step();
    in.QueuePointerUp({100, 500});
    world.Step();
    // Three values for four pointer events: the release happens where the last move ended, so the
    // value does not change and no event fires.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.75f, 1e-5);
    EXPECT_NEAR(seen[1], 0.25f, 1e-5);
    EXPECT_NEAR(seen[2], 0.0f, 1e-5);
    slider->SetValue(0.5f);
    // Half of the slider's 400 pixels. The change came from code, so the fill must follow SetValue
    // as well as the pointer.
    EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-3);
    slider->interactable = false;
    // A tap here would set (650 - 300) / 400 = 0.875 if the slider still took input, so an
    // unchanged 0.5 shows that it was ignored.
    uitest::Tap(world, {650, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}
