// The small screen widgets: one page of several, the safe area, the canvas match by aspect,
// the toast's timer and end action, links in a text, and animation events.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Constants.h"
#include "game/UI/Common/Widgets.h"

using namespace game;

namespace {
// Checks the small widgets one by one, on objects built by hand in a bare TestWorld where that is
// enough, and in a full GameWorld where UIManager or a loaded popup is needed. The screen size,
// safe area and opened URLs belong to the engine's current platform, reached through this helper,
// so a test sets the first two before the widget code that reads them runs.
engine::Platform& ThePlatform() { return engine::Engine::Current().GetPlatform(); }
}  // namespace

TEST(Widgets, SwitcherShowsOnePageAndHidesAllOutOfRange) {
    engine::testing::TestWorld world;
    auto* root = engine::GameObject::Create("Pages");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Page" + std::to_string(i), &root->GetTransform());
    auto* s = root->AddComponent<Switcher>();
    world.Step();  // start shows the start index 0
    // Gives one character per page in child order, so "001" means that only the third page is
    // active.
    auto active = [&] {
        std::string out;
        for (auto* c : root->GetTransform().Children()) out += c->Owner().ActiveSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(active(), "100");
    // With three pages the valid indices are 0 to 2, so -1 and 3 lie just outside either end.
    // Index 1 comes last to show that a page can be shown again after all were hidden.
    for (auto [index, expected] : std::vector<std::pair<int, std::string>>{{2, "001"}, {-1, "000"}, {3, "000"}, {1, "010"}}) {
        s->SetWidgetIndex(index);
        EXPECT_EQ(active(), expected) << index;
    }
}

TEST(Widgets, SafeAreaAnchorsAndTheMatchByAspect) {
    engine::testing::TestWorld world;
    ThePlatform().SetScreenSize(1080, 2400);
    // The area starts 90 above the bottom and is 2220 high, so its top edge is at 90 + 2220 =
    // 2310. The anchors are therefore 90/2400 = 0.0375 and 2310/2400 = 0.9625. Without the bottom
    // inset the lower anchor falls to 0, and the safe screen size likewise keeps the full 2310 up
    // to the top edge.
    ThePlatform().SetSafeArea({0, 90, 1080, 2220});
    glm::vec4 withBottom = SafeCanvasArea::SafeAreaAnchor(true);
    glm::vec4 without = SafeCanvasArea::SafeAreaAnchor(false);
    EXPECT_NEAR(withBottom.y, 90.0f / 2400, 1e-6);
    EXPECT_EQ(without.y, 0.0f);
    EXPECT_NEAR(without.w, 2310.0f / 2400, 1e-6);
    EXPECT_EQ(SafeCanvasArea::SafeScreenSize(), glm::vec2(1080, 2310));

    struct Case {
        int w, h;
        float match;
    };
    // Width over height is 0.5625, 0.75 and 0.45 here. Only the wide 0.75 screen matches by height
    // (1); the two narrower ones match by width (0).
    for (Case c : {Case{1080, 1920, 0.0f}, Case{1536, 2048, 1.0f}, Case{1080, 2400, 0.0f}}) {
        ThePlatform().SetScreenSize(c.w, c.h);
        auto* o = engine::GameObject::Create("Canvas");
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Canvas>();
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        // Starts at a value that is neither expected result, so the outcome has to come from
        // DynamicCanvasMatch. No frame runs before the check, so the match must be set while the
        // component is being added.
        scaler->matchWidthOrHeight = 0.5f;
        o->AddComponent<DynamicCanvasMatch>();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}

TEST(Widgets, ATimedToastClosesByItselfAndRunsItsEndActionOnce) {
    apptest::GameWorld game([](const std::filesystem::path& content) {
        auto ui = apptest::ReadJson(content / "json/UI.json");
        // UIManager opens screens by their Id in this table, so the toast needs a row here as well
        // as the template written below, both in place before the content loads.
        ui.push_back({{"Id", "UI_Toast"}, {"AssetPath", "UI/UI_Toast"}, {"Type", "Popup"}});
        apptest::WriteJson(content / "json/UI.json", ui);
        nlohmann::ordered_json text = {{"name", "Text_Title"}, {"components", {{{"type", "Text"}}}}};
        // The member values such as "Content" and "Title" name objects within this same template.
        // Content is the Switcher, with Title as page 0 and Detail as page 1, and both pages carry
        // a copy of the same Text_Title object.
        apptest::WriteJson(content / "UI/UI_Toast.json",
            {{"name", "UI_Toast"}, {"layer", "UI"},
             {"components", {{{"type", "UIToastMessage"}, {"mContentSwitcher", "Content"},
                              {"mTitleToastMessage", "Title"}, {"mDetailToastMessage", "Detail"}}}},
             {"children", {{{"name", "GO_BG"}},
                           {{"name", "Button_BG"}, {"components", {{{"type", "Button"}}}}},
                           {{"name", "Content"}, {"components", {{{"type", "Switcher"}}}},
                            {"children", {{{"name", "Title"}, {"components", {{{"type", "UITitleToastMessage"}}}}, {"children", {text}}},
                                          {{"name", "Detail"}, {"components", {{{"type", "UIDetailToastMessage"}}}},
                                           {"children", {text, {{"name", "Text_Desc"}, {"components", {{{"type", "Text"}}}}}}}}}}}}}});
    });
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* ui = UIManager::Instance();
    ASSERT_EQ(ui->RequestPushUI("UI_Toast"), UIManager::PushReqCode::OK);
    auto* toast = ui->GetUI<UIToastMessage>("UI_Toast");
    ASSERT_NE(toast, nullptr);
    int ended = 0;
    toast->SetText("Saved", true, [&] { ++ended; });
    toast->SetTimer(1.0f);
    EXPECT_FALSE(toast->mButton_BG->interactable);  // a timed toast cannot be dismissed
    toast->mButton_BG->Click();
    // The two runs add up to 1.2 against a timer of 1.0, so the first check falls before the end
    // and the second after it. The toast still being up at 0.5 also shows that the click did
    // nothing.
    game.world.RunFor(0.5);
    EXPECT_NE(ui->GetUI<UIToastMessage>("UI_Toast"), nullptr);
    game.world.RunFor(0.7);
    EXPECT_EQ(ui->GetUI<UIToastMessage>("UI_Toast"), nullptr);
    EXPECT_EQ(ended, 1);
    toast->Close();  // a second close finds no end action
    EXPECT_EQ(ended, 1);

    // The toast pointer from the first showing is used again, which relies on the closed popup
    // being kept and reused.
    ui->RequestPushUI("UI_Toast");
    toast->SetText("Title", "Details", false, [&] { ++ended; });
    EXPECT_TRUE(toast->mButton_BG->interactable);
    EXPECT_TRUE(toast->mDetailToastMessage->Owner().ActiveSelf());
    // Without a timer the background dismisses the toast, and the newly set end action raises the
    // count from 1 to 2.
    toast->OnClick_BG();
    EXPECT_EQ(ended, 2);
}

TEST(Widgets, AnimationEventsCallBoundOperationsAndRejectABadIndex) {
    engine::testing::TestWorld world;
    auto* o = engine::GameObject::Create("Anim");
    auto* sw = o->AddComponent<UISwitchable>();
    auto* ev = o->AddComponent<AnimationEvent>();
    // Each entry is a list of operations called by name, here on the UISwitchable of the same
    // object. Notify picks the entry by index, so with two entries index 2 is the first invalid
    // one.
    ev->NotifyEventList = {{{"Open", {}}}, {{"Close", {}}}};
    ev->Notify(0);
    EXPECT_EQ(sw->State, UISwitchable::EUIState::OPEN);
    ev->Notify(1);
    EXPECT_EQ(sw->State, UISwitchable::EUIState::CLOSE);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_THROW(ev->Notify(2), std::out_of_range);
}

TEST(Widgets, LinksInTheTermsTextOpenTheirPages) {
    apptest::GameWorld game;
    ASSERT_TRUE(game.RunUntilContentLoaded());
    auto* popup = UIManager::Instance()->GetUI<ManagedUIBase>("UI_TermsOfService_Popup");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* desc = &popup->GetTransform().FindDeep("Text_Info")->Owner();
    auto* text = desc->GetComponent<engine::Text>();
    auto* link = desc->GetComponent<UITextHyperLink>();
    ASSERT_TRUE(text && link);
    ASSERT_EQ(text->LinkCount(), 2);
    auto& rt = *desc->GetComponent<engine::RectTransform>();
    // OnPointerClick takes screen positions, while link rectangles are in the text's local space.
    // The centre of the link's first rectangle therefore goes through world space and the canvas's
    // event camera.
    auto centreOf = [&](int index) {
        engine::UiRect r = text->Links()[static_cast<std::size_t>(index)].rects.front();
        glm::vec3 world = rt.GetTransform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(rt.GetCanvas()->EventCamera(), world);
    };
    auto& urls = engine::Engine::Current().GetPlatform().OpenedUrls();
    // The second link is clicked first, so opening the right page depends on the link that was hit
    // and not on the order of clicks.
    link->OnPointerClick({centreOf(1), centreOf(1), text, nullptr});
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls.back(), std::string(URL::PRIVACY_POLICY));
    link->OnPointerClick({centreOf(0), centreOf(0), text, nullptr});
    EXPECT_EQ(urls.back(), std::string(URL::TERM_OF_SERVICE));
    link->OnPointerClick({{1, 1}, {1, 1}, text, nullptr});  // plain text: nothing
    EXPECT_EQ(urls.size(), 2u);
}
