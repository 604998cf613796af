// Haptics: the switch suppresses every kind of play and stops what vibrates; clips are found
// by exact name, the first of a name winning; clips come from data with errors by path.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Loads three clips into Haptics and checks three things for each request: the returned bool, the
// calls that reached the recording output, and the history entry. A request first passes the on
// and off switch and then goes to the output, so the recorded calls show what would really have
// vibrated. The test of faulty content builds its own world without the fixture, because it needs
// a clip list that starts empty.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two clips share the name Beep1 but differ in length, 0.05 s against 0.5 s, so a lookup
        // shows which one it found. The second also omits its amplitude, which the loader accepts.
        haptics.LoadClips(nlohmann::json::parse(R"([
            { "name": "Beep1", "segments": [ { "seconds": 0.03, "amplitude": 0.8 }, { "seconds": 0.02, "amplitude": 0 } ] },
            { "name": "Beep1", "segments": [ { "seconds": 0.5 } ] },
            { "name": "Buzz",  "segments": [ { "seconds": 0.2, "amplitude": 1 } ] }
        ])"));
    }
    NullHapticOutput& out() { return *haptics.Recorder(); }
    engine::testing::TestWorld world;
    Haptics& haptics = Haptics::Get();
};
}  // namespace

TEST_F(HapticsTest, TheSwitchSuppressesEveryPlay) {
    // Pairs one way of asking for a vibration with the line the recorder must hold afterwards, so
    // each way is tried with the switch on and off.
    struct Request {
        const char* name;
        std::function<bool(Haptics&)> play;
        const char* call;
    };
    const std::vector<Request> requests = {
        {"clip by name", [](Haptics& h) { return h.PlayClip("Beep1"); }, "PlayClip Beep1"},
        {"clip", [](Haptics& h) { return h.PlayClip(*h.FindClip("Buzz")); }, "PlayClip Buzz"},
        {"light impact", [](Haptics& h) { return h.PlayPattern(HapticPattern::LightImpact); },
         "PlayPattern LightImpact"},
        {"failure", [](Haptics& h) { return h.PlayPattern(HapticPattern::Failure); }, "PlayPattern Failure"},
    };
    for (const auto& r : requests) {
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (enabled ? " on" : " off"));
            haptics.SetEnabled(enabled);
            // Cleared after the switch is set, so that a Stop caused by switching off does not mix
            // with the calls of the play itself.
            out().ClearCalls();
            EXPECT_EQ(r.play(haptics), enabled);
            EXPECT_EQ(out().Calls(), enabled ? std::vector<std::string>{r.call} : std::vector<std::string>{});
            // A suppressed request is still entered in the history, marked as not played.
            EXPECT_EQ(haptics.History().back().played, enabled);
        }
    }
}

TEST_F(HapticsTest, SwitchingOffStopsWhatVibrates) {
    haptics.PlayClip("Buzz");
    haptics.SetEnabled(false);
    haptics.SetEnabled(false);
    haptics.SetEnabled(true);
    // Only the change from on to off sends Stop. The second switch off adds nothing, and switching
    // on again does not resume the clip.
    EXPECT_EQ(out().Calls(), (std::vector<std::string>{"PlayClip Buzz", "Stop"}));
}

TEST_F(HapticsTest, ClipsAreFoundByExactNameAndTheFirstWins) {
    ASSERT_NE(haptics.FindClip("Beep1"), nullptr);
    // The duration is the sum of the segments, 0.03 + 0.02 = 0.05, and the silent second segment
    // counts too. EXPECT_FLOAT_EQ allows for rounding in the sum.
    EXPECT_FLOAT_EQ(haptics.FindClip("Beep1")->Duration(), 0.05f);
    EXPECT_EQ(haptics.FindClip("Beep1")->segments[1], (HapticSegment{0.02f, 0.0f}));
    EXPECT_EQ(haptics.FindClip("Beep1")->segments.size(), 2u);
    // The name differs only in the case of its first letter, and that is enough to miss.
    EXPECT_FALSE(haptics.PlayClip("beep1"));
    EXPECT_FALSE(haptics.PlayClip("Nope"));
    EXPECT_TRUE(out().Calls().empty());
    EXPECT_TRUE(haptics.History().empty()) << "an unknown name is no request";
}

TEST(HapticClips, BadContentNamesItsPathAndAddsNothing) {
    engine::testing::TestWorld world;
    Haptics& haptics = Haptics::Get();
    // Clips may come as a bare array or under the key clips, and the path in the error follows the
    // form used: /0/segments or /clips/0/segments.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"(3)", "haptics.json: /: expected"},
        {R"({ "list": [] })", "expected \"clips\""},
        {R"([ { "segments": [ { "seconds": 0.1 } ] } ])", "/0/name"},
        {R"([ { "name": "A", "segments": [] } ])", "/0/segments"},
        {R"({ "clips": [ { "name": "A", "segments": [ { "amplitude": 1 } ] } ] })", "/clips/0/segments/0/seconds"},
        {R"([ { "name": "A", "segments": [ { "seconds": 0.1, "amplitude": 1.5 } ] } ])", "/0/segments/0/amplitude"},
    };
    for (const auto& [doc, where] : cases) {
        SCOPED_TRACE(doc);
        try {
            haptics.LoadClips(nlohmann::json::parse(doc), "haptics.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
    // One check after the loop covers all the cases, since a clip added by any of them would still
    // be in the list.
    EXPECT_TRUE(haptics.Clips().empty());
}
