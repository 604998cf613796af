// Consent and tracking: the local stand-in needs no consent and answers on the next frame; the
// fake records requests with their parameters and answers when (and how) the test says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/FakeServices.h"
#include "engine/services/LocalConsentService.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Collects the callbacks' answers: "ok" or "error <code>".
struct Answers {
    std::vector<std::string> got;
    ConsentCallback Callback(std::string step) {
        return [this, step](std::optional<FormError> e) {
            got.push_back(step + (e ? " error " + std::to_string(e->errorCode) : " ok"));
        };
    }
};
}  // namespace

TEST(LocalConsent, NeedsNoConsentAndAnswersEveryStepOnTheNextFrame) {
    engine::testing::TestWorld world;
    auto& consent = Services::Get().Emplace<LocalConsentService>();
    Answers answers;
    consent.Reset();
    EXPECT_FALSE(consent.CanRequestAds());
    consent.Update({}, answers.Callback("update"));
    EXPECT_TRUE(answers.got.empty());
    world.Step();
    consent.LoadAndShowConsentFormIfRequired(answers.Callback("form"));
    consent.ShowPrivacyOptionsForm(answers.Callback("privacy"));
    world.Step();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"update ok", "form ok", "privacy ok"}));
    EXPECT_TRUE(consent.CanRequestAds());
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::NotRequired);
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
    EXPECT_FALSE(fakes.consent.CompleteUpdate());
    world.Step();
    fakes.consent.LoadAndShowConsentFormIfRequired(answers.Callback("form"));
    fakes.consent.CompleteConsentForm(FormError{5, "form unavailable"});
    world.Step();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"update ok", "form error 5"}));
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
    fakes.consent.updateError = FormError{1, "offline"};
    fakes.consent.SetCanRequestAds(false);
    fakes.consent.SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus::Required);
    Answers answers;
    fakes.consent.Update({}, answers.Callback("update"));
    fakes.consent.ShowPrivacyOptionsForm(answers.Callback("privacy"));
    EXPECT_TRUE(answers.got.empty());
    world.Step();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"update error 1", "privacy ok"}));
    EXPECT_FALSE(fakes.consent.CanRequestAds());
    EXPECT_EQ(fakes.consent.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    EXPECT_EQ(fakes.consent.Calls(), (std::vector<std::string>{"Update underAge=false", "ShowPrivacyOptionsForm"}));
}

TEST(Tracking, TheRequestDoesNothingOnThisPlatformAndTheFakeRecordsIt) {
    engine::testing::TestWorld world;
    Services& services = Services::Get();
    services.Tracking().RequestAuthorization();
    world.Step();
    EXPECT_EQ(services.Tracking().Status(), TrackingAuthorizationStatus::NotDetermined);

    FakeServices fakes = InstallFakeServices();
    fakes.tracking.SetStatus(TrackingAuthorizationStatus::Denied);
    services.Tracking().RequestAuthorization();
    EXPECT_EQ(fakes.tracking.Calls(), (std::vector<std::string>{"RequestAuthorization"}));
    EXPECT_EQ(services.Tracking().Status(), TrackingAuthorizationStatus::Denied);
}
