// The terms-of-service popup on the screen stack: its text, the ignored back key, and the
// agree button that records the agreement and closes it.
#include <gtest/gtest.h>

#include "game/Utils/Utils.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ProfileWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Manager/UIManager.h"
#include "game/UI/OutGame/UITermsOfServicePopup.h"

using namespace profile_test;
using game::UITermsOfServicePopup;

namespace {

// Pushes the terms popup through the UI manager by its name, runs frames so the screen stack can
// act, and then compares the popup with the profile in memory, the profile on disk and the
// recorded analytics events. The fixture starts the profile world and hands over a canvas before a
// test body runs, so each test begins with an empty stack. The last test shows no popup: it adds
// rows to the localisation table and checks how their placeholders are filled.
const std::string kPopup = "UI_TermsOfService_Popup";

class TermsPopup : public ::testing::Test {
protected:
    void SetUp() override {
        w.Start();
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        ui = game::UIManager::Instance();
        ui->MainCanvas = canvas;
        w.Run(0.05);  // the screen stack starts on an empty canvas (no title window here)
    }
    // A push is only a request, so frames must run before the popup can be looked up. A refused
    // request does not stop the helper, which is why callers check the returned pointer before
    // using it.
    UITermsOfServicePopup* Push() {
        // EXPECT is needed here because a fatal ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_EQ(ui->RequestPushUI(kPopup), game::UIManager::PushReqCode::OK);
        w.Run(0.1);
        return ui->GetUI<UITermsOfServicePopup>(kPopup);
    }
    ProfileWorld w;
    game::UIManager* ui = nullptr;
};

}  // namespace

TEST_F(TermsPopup, ShowsTheTermsWithTheGameTitle) {
    UITermsOfServicePopup* popup = Push();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->mText_Info);
    EXPECT_EQ(popup->mText_Info->GetText(),
              "To play Pile & Plate, please agree to the <link=\"id_1\"><color=#2F7FD0><b>Terms of Service</b></color>"
              "</link> and the <link=\"id_2\"><color=#2F7FD0><b>Privacy Policy</b></color></link>.");
    EXPECT_TRUE(ui->HasUIEntered(kPopup));
}

TEST_F(TermsPopup, BackKeyLeavesItOnScreen) {
    ASSERT_NE(Push(), nullptr);
    // The key is only queued here; the run that follows gives the stack its chance to react.
    engine::Input::Get().QueueBackKey();
    w.Run(0.1);
    EXPECT_TRUE(ui->HasUIEntered(kPopup));
    EXPECT_FALSE(w.User().UserInfo().IsAgreeTermsOfService);
}

TEST_F(TermsPopup, AgreeRecordsAndSavesTheAgreementSendsTheEventOnceAndCloses) {
    UITermsOfServicePopup* popup = Push();
    ASSERT_NE(popup, nullptr);
    // Makes sure the agreement found in the file further down comes from the click and was not
    // there before.
    ASSERT_FALSE(w.Saved()->IsAgreeTermsOfService);
    popup->mButton_Agree->Click();
    // No frame has run since the click, so memory, file and event must all be updated inside the
    // click itself. Only the closing needs the run below.
    EXPECT_TRUE(w.User().UserInfo().IsAgreeTermsOfService);
    EXPECT_TRUE(w.Saved()->IsAgreeTermsOfService);
    auto events = w.World().Fakes().analytics.Events("AgreeTermsOfService");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].parameters.has_value()) << "no parameter list at all";
    w.Run(0.1);
    EXPECT_TRUE(ui->Stack().empty());
    // Closing keeps the popup in a pool, so the next push hands back the same object.
    EXPECT_EQ(ui->PooledCount(kPopup), 1);

    // A pooled popup shown again still answers its button once per click.
    UITermsOfServicePopup* again = Push();
    ASSERT_EQ(again, popup);
    again->mButton_Agree->Click();
    // The events add up over the test: one from the first click and one from this. A handler
    // attached a second time on reuse would make three.
    EXPECT_EQ(w.World().Fakes().analytics.Events("AgreeTermsOfService").size(), 2u);
}

TEST_F(TermsPopup, LocalisedTextsAreFormattedWithTheirArguments) {
    auto* sheet = w.Data().Localization();
    // A failed ASSERT leaves only this lambda, so later rows are still added although the test is
    // already marked as failed.
    auto add = [&](const std::string& id, const std::string& text) {
        auto row = std::make_unique<game::LocalizationRow>();
        row->Id = id;
        row->ENG = text;
        ASSERT_TRUE(sheet->Add(id, std::move(row)));
    };
    add("T_Two", "{1} before {0}, {0} again");
    // Doubled braces give a literal brace and single ones take an argument, so with "x" this row
    // reads "{0} is x".
    add("T_Braces", "{{0}} is {0}");
    add("T_Missing", "{1}");
    add("T_Open", "{0");
    add("T_Close", "a } b");
    EXPECT_EQ(game::Utils::ToLocalization("App_Title"), "Pile & Plate");
    // A key without a row gives empty text and does not throw, even when arguments are passed.
    EXPECT_EQ(game::Utils::ToLocalization("No_Such_Key", {"x"}), "");
    EXPECT_EQ(game::Utils::ToLocalization("T_Two", {"a", "b"}), "b before a, a again");
    EXPECT_EQ(game::Utils::ToLocalization("T_Braces", {"x"}), "{0} is x");
    EXPECT_EQ(game::Utils::ToLocalization("T_Braces"), "{{0}} is {0}") << "no arguments: no formatting";
    // With one argument only index 0 exists, so "{1}" is out of range; the other two rows have a
    // brace without its partner.
    for (const char* bad : {"T_Missing", "T_Open", "T_Close"})
        EXPECT_THROW(game::Utils::ToLocalization(bad, {"x"}), std::invalid_argument) << bad;
}
