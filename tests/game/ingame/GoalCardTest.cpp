// The goal card as a player reads it: the remaining count is drawn in a colour that stands out
// from the card under it, the part icons are large enough to tell apart, and a met goal shows a
// drawn clear mark from the UI atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "InGameFixture.h"
#include "engine/render/SpriteImages.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/InGame/UIAssemblyGoal.h"
#include "game/UI/InGame/UIPart.h"

using namespace ingame_test;

namespace {

float Luminance(const engine::Color& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
float Contrast(const engine::Color& a, const engine::Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour an image draws at a point of its rectangle (local units): its colour times the
// sprite's pixel there, read from the atlas image the game ships.
engine::Color DrawnAt(const engine::Image& image, glm::vec2 local) {
    engine::Color c = image.DrawColor();
    auto sprite = image.GetSprite();
    if (!sprite) return c;
    engine::RgbaImage atlas = engine::LoadImageFile(engine::SpriteImages::ImageFile(*sprite));
    if (atlas.Empty()) {
        ADD_FAILURE() << "no atlas image for " << sprite->atlas << "/" << sprite->name;
        return c;
    }
    engine::UiRect r = image.GetRectTransform()->Rect();
    float u = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f), v = std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f);
    int x = static_cast<int>(sprite->rect.x + u * (sprite->rect.z - 1));
    int y = static_cast<int>(sprite->rect.y + (1 - v) * (sprite->rect.w - 1));
    glm::u8vec4 p = atlas.At(x, y);
    return {c.r * p.r / 255.0f, c.g * p.g / 255.0f, c.b * p.b / 255.0f, c.a * p.a / 255.0f};
}

class GoalCard : public InGameWorld {
protected:
    game::UIAssemblyGoal* Card() { return Window()->mUIAssemblyGoal.Get(); }
    engine::Image* CardFrame() { return Find("Content/Goals")->GetComponent<engine::Image>(); }
};

}  // namespace

TEST_F(GoalCard, CountReadsOnTheCardAndIconsAreLargeEnough) {
    Play(2);
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(Card(), nullptr);
    engine::Text* count = Card()->mText_Count.Get();
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->IsActiveAndEnabled());
    EXPECT_EQ(count->GetText(), "X 2");

    // The card under the middle of the count, in the frame's own units.
    engine::Image* frame = CardFrame();
    ASSERT_NE(frame, nullptr);
    engine::UiRect textRect = count->GetRectTransform()->Rect();
    glm::vec3 world = count->GetTransform().TransformPoint(glm::vec3(textRect.x + textRect.width / 2,
                                                                      textRect.y + textRect.height / 2, 0));
    glm::vec3 onFrame = frame->GetTransform().InverseTransformPoint(world);
    engine::Color card = DrawnAt(*frame, {onFrame.x, onFrame.y});
    engine::Color ink = count->DrawColor();
    EXPECT_NE(ink, card);
    EXPECT_GE(Contrast(ink, card), 4.5f) << "count colour " << ink.ToHex() << " on card " << card.ToHex();
    EXPECT_GE(ink.a, 0.9f);

    // The assembly icon and the part icons: at least a fifteenth and a thirteenth of the
    // reference width (1080), so about 36 and 42 pixels on a 540 pixel wide phone.
    engine::UiRect goal = Card()->mImage_Goal->GetRectTransform()->Rect();
    EXPECT_GE(std::min(goal.width, goal.height), 1080.0f / 8) << "assembly icon";
    int shown = 0;
    for (game::UIPart* slot : Card()->Owner().GetComponentsInChildren<game::UIPart>(true)) {
        if (!slot->Owner().ActiveInHierarchy()) continue;
        ++shown;
        engine::UiRect r = slot->GetComponent<engine::RectTransform>()->Rect();
        EXPECT_GE(std::min(r.width, r.height), 1080.0f / 13) << slot->Owner().Name();
    }
    EXPECT_EQ(shown, 4);  // the pancakes: two pancakes, butter and a berry
}

TEST_F(GoalCard, MetGoalShowsTheDrawnClearMark) {
    Play(2);
    Card()->SetGoalText(0, false);
    engine::Image* clear = Card()->mImage_Clear.Get();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->IsActiveAndEnabled());
    EXPECT_FALSE(Card()->mText_Count->Owner().ActiveSelf());
    auto sprite = clear->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlas, "UI");
    EXPECT_EQ(sprite->name, "Badge_Clear");
    // Painted, not a flat square: the corners are clear and the middle carries the white check.
    engine::UiRect r = clear->GetRectTransform()->Rect();
    EXPECT_LT(DrawnAt(*clear, {r.x + 1, r.y + r.height - 1}).a, 0.1f);
    engine::Color middle = DrawnAt(*clear, {r.x + r.width * 0.45f, r.y + r.height * 0.4f});
    EXPECT_GT(middle.a, 0.9f);
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 0.9f) << middle.ToHex();
    engine::Color face = DrawnAt(*clear, {r.x + r.width * 0.5f, r.y + r.height * 0.8f});
    EXPECT_GT(face.g, face.r + 0.2f) << face.ToHex();  // the green face around it
}
