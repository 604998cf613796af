// The analytics facade's start and user properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/LOG.h"

using game::LOG;

TEST(AnalyticsProperties, InitializeSwitchesCollectionOnThenSetsTheBuildEnvironment) {
    engine::testing::TestWorld world;
    auto& analytics = world.Fakes().analytics;
    // Collection is turned off and the recorded calls are dropped first, so the enabled state
    // checked at the end can only come from Initialize, and the exact list proves the switch comes
    // before the property.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.Clear();
    LOG::Initialize();
    EXPECT_EQ(analytics.Calls(), (std::vector<std::string>{"SetAnalyticsCollectionEnabled true",
                                                           "SetUserProperty buildEnv undefined"}));
    EXPECT_TRUE(analytics.CollectionEnabled());
}

TEST(AnalyticsProperties, ItemCountsAndRemoveAdsState) {
    engine::testing::TestWorld world;
    auto& analytics = world.Fakes().analytics;
    struct Case {
        int item;
        int count;
        const char* call;  // nullptr: nothing is set
    };
    // The count goes out as it is, with no clamp: -1 and 0 are sent like any other number. Items
    // 3001, 4242 and 0 have no property, so the call list must stay empty and nothing may be
    // thrown.
    const Case cases[] = {
        {1, 5, "SetUserProperty currentHeart 5"},      {2, 1250, "SetUserProperty currentGold 1250"},
        {1001, -1, "SetUserProperty currentFlipper -1"}, {1002, 0, "SetUserProperty currentTimer 0"},
        {1003, 7, "SetUserProperty currentDishcover 7"}, {3001, 1, nullptr},
        {4242, 3, nullptr},                              {0, 3, nullptr},
    };
    for (const Case& c : cases) {
        analytics.Clear();
        EXPECT_NO_THROW(LOG::SetUserPropertyForItem(c.item, c.count));
        EXPECT_EQ(analytics.Calls(), c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.item;
    }
    analytics.Clear();
    // Both answers are sent: false sets the property to None and does not leave an earlier
    // HasRemove standing.
    LOG::SetUserPropertyForRemoveAd(true);
    LOG::SetUserPropertyForRemoveAd(false);
    EXPECT_EQ(analytics.Calls(), (std::vector<std::string>{"SetUserProperty HasRemoveAd HasRemove",
                                                           "SetUserProperty HasRemoveAd None"}));
}

TEST(AnalyticsProperties, AgreementEventHasNoParameterListAtAll) {
    engine::testing::TestWorld world;
    LOG::SendAgreeTermsOfServiceLog();
    auto events = world.Fakes().analytics.Events("AgreeTermsOfService");
    ASSERT_EQ(events.size(), 1u);
    // An absent list is not the same as an empty one: the optional itself must hold no value.
    EXPECT_FALSE(events[0].parameters.has_value());
}
