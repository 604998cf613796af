// Layout groups (inactive children take no room), size fitters and immediate rebuilds.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class LayoutFixture : public uitest::UiTest {
protected:
    LayoutFixture() {
        SetScreen(1000, 1000);
        canvas = uitest::MakeCanvas("Canvas");
    }
    // Left edge x of a child relative to the group's left edge, and its width.
    static glm::vec2 Span(RectTransform& group, RectTransform& child) {
        return {child.ScreenRect().x - group.ScreenRect().x, child.ScreenRect().width};
    }
    Canvas* canvas;
};

}  // namespace

TEST_F(LayoutFixture, HorizontalGroupSkipsInactiveChildren) {
    RectTransform* row = uitest::MakeBox("Row", &canvas->GetTransform(), {0, 0}, {600, 100});
    auto* group = row->Owner().AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 20;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    RectTransform* slots[4];
    for (int i = 0; i < 4; ++i) slots[i] = uitest::MakeBox(("Slot" + std::to_string(i)).c_str(), &row->GetTransform(), {0, 0}, {50, 40});
    slots[1]->Owner().SetActive(false);

    struct Case {
        TextAnchor align;
        float firstX;  // 3 slots of 50 with 2 gaps of 20 = 190 wide, in 600 - 20 padding
    } cases[] = {{TextAnchor::UpperLeft, 10}, {TextAnchor::MiddleCenter, 10 + (580 - 190) / 2.0f},
                 {TextAnchor::LowerRight, 10 + 580 - 190}};
    for (const Case& c : cases) {
        group->childAlignment = c.align;
        LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
        EXPECT_FLOAT_EQ(Span(*row, *slots[0]).x, c.firstX);
        EXPECT_FLOAT_EQ(Span(*row, *slots[2]).x, c.firstX + 70);  // the hidden slot collapses
        EXPECT_FLOAT_EQ(Span(*row, *slots[3]).x, c.firstX + 140);
    }
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 190 + 10);
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 40 + 5);
    // Showing the slot again makes room for it at the next layout pass.
    group->childAlignment = TextAnchor::UpperLeft;
    slots[1]->Owner().SetActive(true);
    world.Step();
    EXPECT_FLOAT_EQ(Span(*row, *slots[1]).x, 80);
    EXPECT_FLOAT_EQ(Span(*row, *slots[3]).x, 220);
    // Vertical placement inside the row: upper alignment puts the top under the top padding.
    EXPECT_FLOAT_EQ(row->ScreenRect().y + 100 - (slots[0]->ScreenRect().y + 40), 5);
}

TEST_F(LayoutFixture, ControlledAndExpandedChildSizes) {
    RectTransform* column = uitest::MakeBox("Column", &canvas->GetTransform(), {0, 0}, {300, 500});
    auto* group = column->Owner().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    RectTransform* a = uitest::MakeBox("A", &column->GetTransform(), {0, 0}, {10, 10});
    auto* ea = a->Owner().AddComponent<LayoutElement>();
    ea->preferredHeight = 100;
    RectTransform* b = uitest::MakeBox("B", &column->GetTransform(), {0, 0}, {10, 10});
    auto* eb = b->Owner().AddComponent<LayoutElement>();
    eb->preferredHeight = 50;
    eb->flexibleHeight = 1;  // takes the spare height
    RectTransform* hidden = uitest::MakeBox("Hidden", &column->GetTransform(), {0, 0}, {10, 10});
    hidden->Owner().AddComponent<LayoutElement>()->preferredHeight = 1000;
    hidden->Owner().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(a->Rect().width, 300);
    EXPECT_FLOAT_EQ(a->Rect().height, 100);
    EXPECT_FLOAT_EQ(b->Rect().height, 500 - 100 - 10);
    EXPECT_FLOAT_EQ(column->ScreenRect().y + 500 - a->ScreenRect().y, 100);  // A at the top
}

TEST_F(LayoutFixture, SizeFitterFollowsTextAndRowOfIcons) {
    // A goal widget: a row of icons and a count text, sized to its content.
    RectTransform* row = uitest::MakeRect("Goals", &canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0},
                                          {10, 10});
    auto* group = row->Owner().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 8;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* fitter = row->Owner().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    RectTransform* icons[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = uitest::MakeBox(("Icon" + std::to_string(i)).c_str(), &row->GetTransform(), {0, 0}, {10, 10});
        auto* e = icons[i]->Owner().AddComponent<LayoutElement>();
        e->preferredWidth = 64;
        e->preferredHeight = 64;
    }
    RectTransform* countRt = uitest::MakeBox("Count", &row->GetTransform(), {0, 0}, {10, 10});
    auto* count = countRt->Owner().AddComponent<Text>();
    count->fontSize = 40;
    count->horizontalOverflow = HorizontalWrapMode::Overflow;
    count->SetText("12");
    float textW = Font::Get(false).MeasureLine(U"12", 40);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(row->Rect().width, 3 * 64 + textW + 3 * 8, 1e-3);
    EXPECT_NEAR(row->Rect().height, 64, 1e-3);
    // Hiding an icon and changing the text: the immediate rebuild gives the new size at once.
    icons[2]->Owner().SetActive(false);
    count->SetText("7");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    float sevenW = Font::Get(false).MeasureLine(U"7", 40);
    EXPECT_NEAR(row->Rect().width, 2 * 64 + sevenW + 2 * 8, 1e-3);
    EXPECT_NEAR(countRt->Rect().width, sevenW, 1e-3);
    EXPECT_NEAR(Span(*row, *countRt).x, 2 * 64 + 2 * 8, 1e-3);
}
