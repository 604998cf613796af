// The consent steps on the fake consent service: each ends its wait through exactly one of three
// paths (an update error, a form error, the end of the form step), always on a later frame.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/Controller/GDPRController.h"

using namespace game;

namespace {
// Drives the consent controller against a fake service that answers only when the test tells it
// to. Initialize asks for an information update and, if that succeeds, for the consent form; the
// test answers each request and steps a frame, because answers are handled in the frame loop. The
// table pairs every ending with the flags and the exact service calls it must leave behind. A
// second test covers the separate form for privacy options.
enum class Ending { UpdateError, FormError, FormStepEnds };
}

TEST(ConsentFlow, EveryStepEndsThroughOneOfThreePaths) {
    struct Case {
        const char* name;
        Ending ending;
        // The service's own answers. Both error cases set them to the favourable values and still
        // expect no privacy options, so an error must keep them from being applied.
        bool canRequestAds;
        engine::PrivacyOptionsRequirementStatus privacy;
        // The first flag is not used for an update error, where the value preset before the call
        // has to survive.
        bool initialize, requirePrivacyOptions;
        std::vector<std::string> calls;
    };
    using P = engine::PrivacyOptionsRequirementStatus;
    const std::string update = "Update underAge=false debugGeography=EEA testDevices=" +
                               std::string(GDPRController::TEST_DEVICE_HASHED_ID);
    const Case cases[] = {
        {"update error", Ending::UpdateError, true, P::Required, false, false, {"Reset", update}},
        {"form error", Ending::FormError, true, P::Required, false, false,
         {"Reset", update, "LoadAndShowConsentFormIfRequired"}},
        {"form step, ads allowed", Ending::FormStepEnds, true, P::Required, true, true,
         {"Reset", update, "LoadAndShowConsentFormIfRequired"}},
        {"form step, ads not allowed", Ending::FormStepEnds, false, P::NotRequired, false, false,
         {"Reset", update, "LoadAndShowConsentFormIfRequired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        auto& consent = world.Fakes().consent;
        consent.SetCanRequestAds(c.canRequestAds);
        consent.SetPrivacyOptionsRequirementStatus(c.privacy);
        GDPRController gdpr;
        gdpr.IsInitialize = true;  // cleared by an update without error
        // Runs up to its first wait inside the call, so the waiting flag is already up before any
        // frame.
        auto task = gdpr.Initialize();
        EXPECT_TRUE(gdpr.IsWaitingConsentInfoUpdate);
        world.RunFrames(3);
        EXPECT_FALSE(task.IsDone()) << "no time limit: it waits for the service";
        consent.CompleteUpdate(c.ending == Ending::UpdateError ? std::optional<engine::FormError>({5, "offline"}) : std::nullopt);
        EXPECT_TRUE(gdpr.IsWaitingConsentInfoUpdate) << "answers come in the frame loop, not inside the call";
        world.Step();
        // Only a successful update leads to a second wait. After an update error the task has
        // ended and no form was requested, as the expected calls show.
        if (c.ending != Ending::UpdateError) {
            EXPECT_FALSE(task.IsDone());
            consent.CompleteConsentForm(c.ending == Ending::FormError ? std::optional<engine::FormError>({6, "no form"})
                                                                      : std::nullopt);
            world.Step();
        }
        EXPECT_FALSE(gdpr.IsWaitingConsentInfoUpdate);
        EXPECT_TRUE(task.IsDone());
        // Preset to true, the flag stays so after an update error. A successful update clears it,
        // and it returns only when the form step ends with ads allowed; a form error leaves it
        // false.
        EXPECT_EQ(gdpr.IsInitialize, c.ending == Ending::UpdateError ? true : c.initialize);
        EXPECT_EQ(gdpr.IsRequirePrivacyOptions, c.requirePrivacyOptions);
        // The order counts too: the reset comes before the update, and the form after it.
        EXPECT_EQ(consent.Calls(), c.calls);
    }
}

TEST(ConsentFlow, ThePrivacyOptionsFormEndsAtOnceOnAnError) {
    engine::testing::TestWorld world;
    auto& consent = world.Fakes().consent;
    GDPRController gdpr;
    auto task = gdpr.ChangeGDPR();
    // Answered with no frame in between, so the form must already have been requested inside
    // ChangeGDPR.
    consent.CompletePrivacyOptionsForm(engine::FormError{7, "cannot show"});
    world.RunFrames(2);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(consent.Calls(), std::vector<std::string>{"ShowPrivacyOptionsForm"});
}
