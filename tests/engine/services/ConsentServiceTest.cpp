#include <functional>
// Consent and tracking: the local stand-in needs no consent and answers on the next frame; the
// fake records requests with their parameters and answers when (and how) the test says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/FakeServices.h"
#include "engine/services/LocalConsentService.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Collects the callbacks' answers: "ok" or "error <code>".
struct Answers {
    std::vector<std::string> got;
    // The callback copies `step` but points to this object, so the object must outlive any answer
    // still queued.
    ConsentCallback Callback(std::string step) {
        return [this, step](std::optional<FormError> e) {
            got.push_back(step + (e ? " error " + std::to_string(e->errorCode) : " ok"));
        };
    }
};
}  // namespace

// The local stand-in answers as the real service does: consent is required only in the EEA
// (set by the debug settings), where the form is what the registry's presenter shows.
TEST(LocalConsent, AnswersByRegionThroughThePresentedForm) {
    struct Case {
        const char* name;
        // The three switches that decide the outcome: the region reported by the debug settings,
        // whether something can show a form, and whether the network is reachable.
        bool eea, presenter, online;
        std::optional<bool> answer;         // the player's answer on the form, if one shows
        std::vector<std::string> expected;  // the callbacks' answers
        ConsentStatus status;
        bool canRequestAds;
    };
    const Case cases[] = {
        {"outside the EEA", false, true, true, std::nullopt, {"update ok", "form ok"}, ConsentStatus::NotRequired, true},
        {"EEA, consented", true, true, true, true, {"update ok", "form ok"}, ConsentStatus::Obtained, true},
        {"EEA, refused", true, true, true, false, {"update ok", "form ok"}, ConsentStatus::Obtained, true},
        {"EEA, no form here", true, false, true, std::nullopt, {"update ok", "form error 1"}, ConsentStatus::Required, false},
        {"offline", true, true, false, std::nullopt, {"update error 2", "form ok"}, ConsentStatus::Unknown, false},
    };
    for (const Case& c : cases) {
        engine::testing::TestWorld world;
        auto& consent = Services::Get().Emplace<LocalConsentService>();
        // Keeps the answer function of each form shown, so the test can play the player later and
        // count the forms.
        std::vector<std::function<void(bool)>> shown;
        // An empty presenter means no form can be shown here. Where consent is required, the form
        // request then ends in error 1 and ads stay barred.
        Services::Get().SetConsentFormPresenter(
            c.presenter ? ConsentFormPresenter([&](ConsentFormKind, std::function<void(bool)> answer) {
                shown.push_back(std::move(answer));
            })
                        : ConsentFormPresenter{});
        // Must come before Update, which then fails with error 2. The status stays Unknown, so the
        // form request finds nothing required and answers "form ok", yet ads may not be requested.
        if (!c.online) Services::Get().SetInternetReachability(NetworkReachability::NotReachable);
        Answers answers;
        ConsentRequestParameters params;
        if (c.eea) params.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"00112233445566778899AABBCCDDEEFF"}};
        consent.Update(params, answers.Callback("update"));
        EXPECT_TRUE(answers.got.empty()) << c.name << ": never inside the call";
        // Delivers the update's answer before the form is asked for.
        world.Step();
        consent.LoadAndShowConsentFormIfRequired(answers.Callback("form"));
        world.Step();
        // A form shows only in the two cases with a player's answer. Outside the EEA a presenter
        // is set too, but is not called.
        EXPECT_EQ(shown.size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer && !shown.empty()) {
            EXPECT_TRUE(consent.IsFormShowing()) << c.name;
            shown[0](*c.answer);
            shown[0](*c.answer);  // a second answer changes nothing
            EXPECT_EQ(answers.got.size(), 1u) << c.name << ": the form answers on the next frame";
            world.Step();
            // Refusing is an answer as well: Consented() holds false rather than nothing, while
            // the status is Obtained and ads may be requested, just as after consenting.
            EXPECT_EQ(consent.Consented(), c.answer) << c.name;
        }
        EXPECT_EQ(answers.got, c.expected) << c.name;
        EXPECT_EQ(consent.GetConsentStatus(), c.status) << c.name;
        EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds) << c.name;
    }
}

TEST(FakeConsent, RecordsRequestsWithTheirDebugSettingsAndAnswersWhenTold) {
    engine::testing::TestWorld world;
    FakeServices fakes = InstallFakeServices();
    Answers answers;
    ConsentRequestParameters params;
    params.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"0123456789ABCDEF0123456789ABCDEF"}};
    fakes.consent.Reset();
    fakes.consent.Update(params, answers.Callback("update"));
    world.RunFrames(3);
    EXPECT_TRUE(answers.got.empty()) << "the fake waits for the test";
    EXPECT_TRUE(fakes.consent.IsUpdatePending());

    EXPECT_TRUE(fakes.consent.CompleteUpdate());
    // The first call used up the pending update, so there is nothing left to complete.
    EXPECT_FALSE(fakes.consent.CompleteUpdate());
    world.Step();
    fakes.consent.LoadAndShowConsentFormIfRequired(answers.Callback("form"));
    fakes.consent.CompleteConsentForm(FormError{5, "form unavailable"});
    world.Step();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"update ok", "form error 5"}));
    // The record holds the game's calls with their parameters. The Complete calls made by the test
    // do not appear.
    EXPECT_EQ(fakes.consent.Calls(),
              (std::vector<std::string>{"Reset",
                                        "Update underAge=false debugGeography=EEA "
                                        "testDevices=0123456789ABCDEF0123456789ABCDEF",
                                        "LoadAndShowConsentFormIfRequired"}));
}

TEST(FakeConsent, AutoCompleteGivesTheScriptedAnswersOnTheNextFrame) {
    engine::testing::TestWorld world;
    FakeServices fakes = InstallFakeServices();
    fakes.consent.SetAutoComplete(true);
    // This error belongs to the update alone, so the privacy form below still answers "ok".
    fakes.consent.updateError = FormError{1, "offline"};
    fakes.consent.SetCanRequestAds(false);
    fakes.consent.SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus::Required);
    Answers answers;
    fakes.consent.Update({}, answers.Callback("update"));
    fakes.consent.ShowPrivacyOptionsForm(answers.Callback("privacy"));
    EXPECT_TRUE(answers.got.empty());
    // One frame delivers both answers, in the order the requests were made.
    world.Step();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"update error 1", "privacy ok"}));
    EXPECT_FALSE(fakes.consent.CanRequestAds());
    EXPECT_EQ(fakes.consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    // Without debug settings the recorded update ends after the age flag, with no region or test
    // devices.
    EXPECT_EQ(fakes.consent.Calls(), (std::vector<std::string>{"Update underAge=false", "ShowPrivacyOptionsForm"}));
}

TEST(Tracking, TheRequestDoesNothingOnThisPlatformAndTheFakeRecordsIt) {
    engine::testing::TestWorld world;
    Services& services = Services::Get();
    services.Tracking().RequestAuthorization();
    world.Step();
    // The request leaves the status undecided, so code waiting for it to change would wait forever
    // here.
    EXPECT_EQ(services.Tracking().Status(), TrackingAuthorizationStatus::NotDetermined);

    // `services` still refers to the same registry, and Tracking() called after this returns the
    // fake.
    FakeServices fakes = InstallFakeServices();
    fakes.tracking.SetStatus(TrackingAuthorizationStatus::Denied);
    services.Tracking().RequestAuthorization();
    EXPECT_EQ(fakes.tracking.Calls(), (std::vector<std::string>{"RequestAuthorization"}));
    // The status is the one the test set. The request is recorded but does not change it.
    EXPECT_EQ(services.Tracking().Status(), TrackingAuthorizationStatus::Denied);
}
