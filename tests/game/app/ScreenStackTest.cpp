// The screen stack on the shipped start scene: codes, hook order, pooling, drawing order, the
// back key and the scene-load clear.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/Manager/DataManager.h"
#include "game/UI/UIBase.h"

using game::UIManager;

namespace {
// Runs probe popups through the game's UIManager and checks what pushes, pops, the back key and a
// scene load do to the stack, the pool and the drawing order. AddProbeScreens writes the probes'
// rows and templates into the copied content before the game starts, and each ProbeScreen hook
// appends its name here, so tests can compare whole call sequences. The list is global because the
// screens are built from templates, where a test cannot hand them one. SetUp empties it and waits
// for the title and terms screens, the two that each test finds on the stack.
std::vector<std::string> g_hooks;

// A popup that writes its hooks down; "throw" as its first datum makes OnPreEnter fail.
class ProbeScreen : public game::ManagedUIBase {
public:
    void Initialize(const std::vector<std::any>& datas) override {
        g_hooks.push_back(Owner().Name() + ".Initialize/" + std::to_string(datas.size()));
        // Set anew at each Initialize, so a pooled copy that failed once can enter on its next
        // push. The type is tested first because any_cast to a string throws on other data, such
        // as the 7 pushed in the pooling test.
        fail_ = !datas.empty() && datas[0].type() == typeid(std::string) && std::any_cast<std::string>(datas[0]) == "throw";
    }
    void OnPreEnter() override {
        // Noted before the throw, so a failed entry still appears in the list.
        g_hooks.push_back(Owner().Name() + ".OnPreEnter");
        if (fail_) throw std::runtime_error("probe failed to enter");
    }
    void OnPreExit() override { g_hooks.push_back(Owner().Name() + ".OnPreExit"); }
    void OnClose() override { g_hooks.push_back(Owner().Name() + ".OnClose"); }

private:
    bool fail_ = false;
};
// This name must match the "type" that the templates written below give their component.
ENGINE_COMPONENT(ProbeScreen, "ProbeScreen") { r.Base<game::ManagedUIBase>(); }

// Adds two probe popups, a window, and a row whose template carries no screen component.
void AddProbeScreens(const std::filesystem::path& content) {
    // A screen needs two things: a row in UI.json and a template at the row's AssetPath with
    // ".json" added. The rows are collected in memory and the table is written once at the end.
    auto ui = apptest::ReadJson(content / "json/UI.json");
    for (const char* name : {"UI_ProbeA_Popup", "UI_ProbeB_Popup"}) {
        ui.push_back({{"Id", name}, {"AssetPath", std::string("UI/") + name}, {"Type", "Popup"}});
        apptest::WriteJson(content / "UI" / (std::string(name) + ".json"),
                           {{"name", name}, {"layer", "UI"}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                            {"components", {{{"type", "ProbeScreen"}}}}});
    }
    // The row and its template are both found, so a refusal of this window can only come from the
    // absent screen component.
    ui.push_back({{"Id", "UI_Bare_Window"}, {"AssetPath", "UI/UI_Bare_Window"}, {"Type", "Window"}});
    apptest::WriteJson(content / "UI/UI_Bare_Window.json", {{"name", "UI_Bare_Window"}, {"layer", "UI"}});
    apptest::WriteJson(content / "json/UI.json", ui);
}

class ScreenStack : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        ASSERT_TRUE(game.RunUntilContentLoaded());
        ui = UIManager::Instance();
    }
    // Lists the stack from bottom to top.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : ui->Stack()) out.push_back(e.UIName);
        return out;
    }
    // Built anew for each test and before SetUp runs; its constructor applies AddProbeScreens
    // ahead of the scene load.
    apptest::GameWorld game{AddProbeScreens};
    UIManager* ui = nullptr;
};
}  // namespace

TEST_F(ScreenStack, TheScreenTableIsReadByName) {
    const auto& dic = ui->UIDataDic();
    // Equal counts show that no row was dropped and no two rows share a name, which would merge
    // them into one entry.
    ASSERT_EQ(static_cast<int>(dic.size()), game::DataManager::Instance()->UI()->Count());
    ASSERT_TRUE(dic.count("UI_Setting_Popup"));
    EXPECT_EQ(dic.at("UI_Setting_Popup")->Id, "UI_Setting_Popup");
    EXPECT_EQ(dic.at("UI_Setting_Popup")->Type, game::EUIType::Popup);
    EXPECT_EQ(dic.count("UI_Nowhere_Popup"), 0u);
}

TEST_F(ScreenStack, PushCodes) {
    using Code = UIManager::PushReqCode;
    struct Case {
        const char* name;
        Code expected;
    };
    // The cases build on each other: the second is refused only because the first is still on the
    // stack.
    const Case cases[] = {
        {"UI_ProbeA_Popup", Code::OK},
        {"UI_ProbeA_Popup", Code::ExistUI},         // already shown: no second copy, no data
        {"UI_Nowhere_Popup", Code::NotExistUIName},  // no row
        {"UI_Bare_Window", Code::NotExistUIName},    // a row whose template has no screen
        {"UI_Setting_Popup", Code::OK},
    };
    for (const Case& c : cases) EXPECT_EQ(ui->RequestPushUI(c.name), c.expected) << c.name;
    // The refused second push must not run Initialize again on the copy already shown.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "UI_ProbeA_Popup.Initialize/0"), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"UI_Title_Window", "UI_TermsOfService_Popup", "UI_ProbeA_Popup",
                                                 "UI_Setting_Popup"}));
    for (auto& e : ui->Stack()) EXPECT_EQ(e.State, UIManager::EUIState::Enter) << e.UIName;
    EXPECT_EQ(ui->RequestPopUI("UI_Pause_Popup"), UIManager::PopReqCode::NotExist);
}

TEST_F(ScreenStack, HookOrderAndPooledReuse) {
    ui->RequestPushUI("UI_ProbeA_Popup", {std::any(7)});
    auto* first = ui->GetUI<game::ManagedUIBase>("UI_ProbeA_Popup");
    ASSERT_NE(first, nullptr);
    first->Close();
    EXPECT_EQ(ui->PooledCount("UI_ProbeA_Popup"), 1);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    ui->RequestPushUI("UI_ProbeA_Popup");
    EXPECT_EQ(ui->GetUI<game::ManagedUIBase>("UI_ProbeA_Popup"), first);  // the pooled copy again
    EXPECT_EQ(ui->PooledCount("UI_ProbeA_Popup"), 0);
    // The number is the count of data passed: 1 for the first push, 0 for the second. The reused
    // copy is initialized again with the new push's data, and Close runs OnPreExit before OnClose.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"UI_ProbeA_Popup.Initialize/1", "UI_ProbeA_Popup.OnPreEnter",
                                                 "UI_ProbeA_Popup.OnPreExit", "UI_ProbeA_Popup.OnClose",
                                                 "UI_ProbeA_Popup.Initialize/0", "UI_ProbeA_Popup.OnPreEnter"}));
}

TEST_F(ScreenStack, DrawingOrderFollowsTheStack) {
    ui->RequestPushUI("UI_ProbeA_Popup");
    ui->RequestPushUI("UI_ProbeB_Popup");
    // Siblings are drawn in index order, so a higher index lies on top.
    auto sibling = [&](const char* name) { return ui->GetUI<game::ManagedUIBase>(name)->GetTransform().GetSiblingIndex(); };
    EXPECT_LT(sibling("UI_TermsOfService_Popup"), sibling("UI_ProbeA_Popup"));
    // With the title, the terms and both probes on the stack, B must have index 3. After B is
    // popped three screens remain and A must have index 2, so a parked copy may not sit after it.
    EXPECT_EQ(sibling("UI_ProbeB_Popup"), static_cast<int>(ui->Stack().size()) - 1);
    ui->RequestPopUI("UI_ProbeB_Popup");
    EXPECT_EQ(sibling("UI_ProbeA_Popup"), static_cast<int>(ui->Stack().size()) - 1);
}

TEST_F(ScreenStack, BackKeyPopsOnlyAPopupOnTop) {
    ui->RequestPushUI("UI_ProbeA_Popup");
    // The key press is only queued here; the next step handles it.
    engine::Input::Get().QueueBackKey();
    game.world.Step();
    EXPECT_EQ(ui->GetUI<game::ManagedUIBase>("UI_ProbeA_Popup"), nullptr);
    // The back key closes without OnClose.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "UI_ProbeA_Popup.OnClose"), 0);
    // Removes the last popup, so that the title window is on top for the second key press.
    ui->RequestPopUI("UI_TermsOfService_Popup");
    ASSERT_EQ(Names(), std::vector<std::string>{"UI_Title_Window"});
    engine::Input::Get().QueueBackKey();  // a window on top: nothing happens
    game.world.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"UI_Title_Window"});
}

TEST_F(ScreenStack, AFailingHookLeavesNoOrphanOnTheCanvas) {
    engine::LogCapture log;
    // OK means that the push was accepted. The failed entry shows in the log and in the screen's
    // absence from the stack, and the exception does not reach the caller.
    EXPECT_EQ(ui->RequestPushUI("UI_ProbeA_Popup", {std::any(std::string("throw"))}), UIManager::PushReqCode::OK);
    EXPECT_TRUE(log.Contains("probe failed to enter"));
    EXPECT_EQ(ui->GetUI<game::ManagedUIBase>("UI_ProbeA_Popup"), nullptr);
    EXPECT_EQ(ui->PooledCount("UI_ProbeA_Popup"), 1);  // parked again, inactive
    // The next push reuses it and works.
    EXPECT_EQ(ui->RequestPushUI("UI_ProbeA_Popup"), UIManager::PushReqCode::OK);
    EXPECT_NE(ui->GetUI<game::ManagedUIBase>("UI_ProbeA_Popup"), nullptr);
}

TEST_F(ScreenStack, SceneLoadClearsBottomFirst) {
    ui->RequestPushUI("UI_ProbeA_Popup");
    ui->RequestPushUI("UI_ProbeB_Popup");
    // Drops the hooks of the two pushes, so that only those run by the scene load are compared.
    g_hooks.clear();
    game.world.GetEngine().Scenes().LoadScene("OutGame");
    // A was pushed before B and therefore leaves first. As with the back key, OnClose is not
    // called.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"UI_ProbeA_Popup.OnPreExit", "UI_ProbeB_Popup.OnPreExit"}));
    // The stack is already empty when LoadScene returns, before any frame has run.
    EXPECT_TRUE(ui->Stack().empty());
    // The title window is parked for reuse, not destroyed with the scene it was shown in.
    EXPECT_EQ(ui->PooledCount("UI_Title_Window"), 1);
    game.world.Step();  // the out-game entry pushes the lobby on the emptied stack
    EXPECT_EQ(Names(), std::vector<std::string>{"UI_Lobby_Window"});
}
