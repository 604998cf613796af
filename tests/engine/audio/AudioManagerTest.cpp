// The audio manager: what is heard under every combination of the bus, playlist and mixer
// mutes; lifting one mute never lifts another; named sounds, clip picking, the playlist, and
// sound definitions from data with errors that name their path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

// Loads a few buses, sounds and music clips into the AudioManager and compares two views of it:
// the manager's own answers about what is audible, and the calls and state its recording output
// received. The fixture clears the recorded calls after loading, so expected call lists start with
// the test's own requests. One parameterized body runs over all eight combinations of the three
// mutes. The two closing tests build their own world without the fixture, because they need a
// manager that has no definitions loaded yet.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SelectionPart and CombinationPart name no bus and so land on DEFAULT. Click sits on UI,
        // which gives the tests one sound that a mute of the default bus must leave alone.
        audio.LoadDefinitions(nlohmann::json::parse(R"({
            "buses":  [ { "name": "UI", "volume": 0.5 } ],
            "sounds": [ { "name": "SelectionPart", "clips": ["select_a.wav", "select_b.wav"], "pick": "sequence" },
                        { "name": "CombinationPart", "clip": "combine.wav", "volume": 0.8 },
                        { "name": "Click", "clip": "click.wav", "bus": "UI" } ],
            "music":  [ { "name": "Lobby", "clip": "lobby.ogg" }, { "name": "InGame", "clip": "ingame.ogg", "volume": 0.7 } ]
        })"));
        out().ClearCalls();
    }
    // Fetched anew on each call because a test replaces the output through SetOutput. A stored
    // reference would still point at the old one.
    NullAudioOutput& out() { return *audio.Recorder(); }

    // Members are initialized in the order they are declared, so the world has to stand before
    // audio, whose initializer calls AudioManager::Get().
    engine::testing::TestWorld world;
    AudioManager& audio = AudioManager::Get();
};

struct MuteCase {
    bool busMuted, playlistMuted, mixerMuted;
    // GoogleTest finds this function by argument-dependent lookup and prints the three flags by
    // name when a case fails.
    friend void PrintTo(const MuteCase& c, std::ostream* os) {
        *os << "bus " << c.busMuted << " playlist " << c.playlistMuted << " mixer " << c.mixerMuted;
    }
};

class AudioMuteTable : public AudioTest, public ::testing::WithParamInterface<MuteCase> {};

}  // namespace

TEST_P(AudioMuteTable, WhatIsAudible) {
    const MuteCase c = GetParam();
    audio.PlayMusic("Lobby");
    // The music is already playing when the mutes arrive, so it has to fall silent without being
    // stopped.
    audio.SetBusMuted(AudioManager::kDefaultBus, c.busMuted);
    audio.SetMusicMuted(c.playlistMuted);
    audio.SetMixerMuted(c.mixerMuted);

    // Each mute has its own reach: the bus mute covers sounds, the playlist mute covers music and
    // the mixer mute covers both. With only the playlist muted, sounds are heard and music is not.
    const bool soundsHeard = !c.busMuted && !c.mixerMuted;
    const bool musicHeard = !c.playlistMuted && !c.mixerMuted;
    EXPECT_EQ(audio.IsSoundAudible("CombinationPart"), soundsHeard);
    EXPECT_EQ(audio.IsMusicAudible(), musicHeard);
    EXPECT_EQ(audio.IsBusAudible("UI"), !c.mixerMuted) << "the other bus follows only the mixer";
    // The output is told the same.
    EXPECT_EQ(out().BusGain(AudioManager::kDefaultBus), soundsHeard ? 1.0f : 0.0f);
    // Unmuted, this bus returns to its defined volume of 0.5, not to full gain.
    EXPECT_EQ(out().BusGain("UI"), c.mixerMuted ? 0.0f : 0.5f);
    EXPECT_EQ(out().MusicMuted(), !musicHeard);
    EXPECT_EQ(out().Music(), "lobby.ogg") << "muted music keeps its place";

    out().ClearCalls();
    // A muted sound still counts as an accepted request. The call returns true and adds a history
    // entry with audible false, but no clip reaches the output.
    EXPECT_TRUE(audio.PlaySound("CombinationPart"));
    EXPECT_EQ(out().SoundsPlayed(), soundsHeard ? std::vector<std::string>{"combine.wav"}
                                                : std::vector<std::string>{});
    ASSERT_FALSE(audio.History().empty());
    EXPECT_EQ(audio.History().back().audible, soundsHeard);

    // An ad closes: the mixer mute lifts, the option mutes stay.
    audio.SetMixerMuted(false);
    // With the mixer mute gone, only the two option mutes decide. In the case where all three were
    // set, sounds and music both stay silent here.
    EXPECT_EQ(audio.IsSoundAudible("CombinationPart"), !c.busMuted);
    EXPECT_EQ(audio.IsMusicAudible(), !c.playlistMuted);
    EXPECT_EQ(audio.IsBusMuted(AudioManager::kDefaultBus), c.busMuted);
    EXPECT_EQ(audio.IsMusicMuted(), c.playlistMuted);
    EXPECT_EQ(out().MusicMuted(), c.playlistMuted);
}

INSTANTIATE_TEST_SUITE_P(
    BusPlaylistMixer, AudioMuteTable,
    ::testing::Values(MuteCase{false, false, false}, MuteCase{true, false, false}, MuteCase{false, true, false},
                      MuteCase{false, false, true}, MuteCase{true, true, false}, MuteCase{true, false, true},
                      MuteCase{false, true, true}, MuteCase{true, true, true}),
    [](const auto& info) {
        // A capital letter marks a mute that is set, so bus and mixer muted gives
        // BusplaylistMixer. GoogleTest needs these names to be unique within the suite.
        const MuteCase& c = info.param;
        return std::string(c.busMuted ? "Bus" : "bus") + (c.playlistMuted ? "Playlist" : "playlist") +
               (c.mixerMuted ? "Mixer" : "mixer");
    });

TEST_F(AudioTest, NamedSoundsPlayTheirClipsOnTheirBus) {
    audio.PlaySound("SelectionPart");
    audio.PlaySound("SelectionPart");
    audio.PlaySound("SelectionPart");
    audio.PlaySound("CombinationPart", 0.5f);
    audio.PlaySound("Click");
    // Picking in sequence wraps around after the last clip, giving a, b, a. The volume passed to
    // the call multiplies the defined one: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(out().Calls(), (std::vector<std::string>{
                                 "PlaySound select_a.wav DEFAULT 1", "PlaySound select_b.wav DEFAULT 1",
                                 "PlaySound select_a.wav DEFAULT 1", "PlaySound combine.wav DEFAULT 0.4",
                                 "PlaySound click.wav UI 1"}));
    // The bus given here replaces the sound's own bus UI for this one play.
    EXPECT_TRUE(audio.PlaySoundOnBus("Click", "DEFAULT"));
    EXPECT_EQ(audio.History().back().bus, "DEFAULT");

    LogCapture log;
    audio.AddSound(SoundDefinition{"Silent", {}});  // no clip to play: refused
    EXPECT_EQ(audio.FindSound("Silent"), nullptr);
    EXPECT_FALSE(audio.PlaySound("Silent"));
    EXPECT_FALSE(audio.PlaySound("NoSuchSound"));
    EXPECT_FALSE(audio.PlaySoundOnBus("Click", "NoSuchBus"));
    EXPECT_TRUE(log.Contains("NoSuchSound"));
    // Five plays by name and one on a chosen bus make six. The refused requests leave no entry.
    EXPECT_EQ(audio.History().size(), 6u);
}

TEST_F(AudioTest, ThePlaylistSwitchesToANamedClip) {
    EXPECT_TRUE(audio.PlayMusic("Lobby"));
    EXPECT_TRUE(audio.PlayMusic("Lobby"));  // already playing: no restart
    EXPECT_TRUE(audio.PlayMusic("InGame"));
    {
        LogCapture log;
        // A failed switch leaves the current clip in place, which is why InGame is still reported
        // below.
        EXPECT_FALSE(audio.PlayMusic("Nope"));
    }
    EXPECT_EQ(audio.CurrentMusic(), "InGame");
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_FALSE(audio.IsMusicAudible());
    // The repeated Lobby and the unknown name do not reach the output, so five requests come down
    // to three calls.
    EXPECT_EQ(out().Calls(),
              (std::vector<std::string>{"PlayMusic lobby.ogg 1", "PlayMusic ingame.ogg 0.7", "StopMusic"}));
}

TEST_F(AudioTest, ANewOutputIsToldTheCurrentState) {
    audio.PlayMusic("Lobby");
    audio.MuteBus("DEFAULT");
    audio.SetMixerMuted(true);
    // The new output saw none of the calls above, so whatever it reports must have been passed on
    // to it by the manager when it was installed.
    audio.SetOutput(std::make_unique<NullAudioOutput>());
    EXPECT_EQ(out().BusGain("DEFAULT"), 0.0f);
    EXPECT_EQ(out().BusGain("UI"), 0.0f);
    EXPECT_TRUE(out().MusicMuted());
    EXPECT_EQ(out().Music(), "lobby.ogg");
}

TEST(AudioManagerStartup, TakesMutesBeforeAnyDefinitionIsLoaded) {
    engine::testing::TestWorld world;
    AudioManager& audio = AudioManager::Get();
    audio.MuteBus(AudioManager::kDefaultBus);
    audio.MuteMusic();
    // A bare array is read as the list of sounds. Loading it must not reset the mutes that were
    // set while there were no definitions.
    audio.LoadDefinitions(nlohmann::json::parse(R"([ { "name": "OpenTrash", "clip": "trash.wav" } ])"));
    EXPECT_TRUE(audio.IsBusMuted("DEFAULT"));
    EXPECT_FALSE(audio.IsSoundAudible("OpenTrash"));
    EXPECT_TRUE(audio.IsMusicMuted());
}

TEST(AudioDefinitions, BadContentNamesItsPathAndAddsNothing) {
    engine::testing::TestWorld world;
    AudioManager& audio = AudioManager::Get();
    // Each pair holds a document and a fragment its error message must contain. For a bare array
    // the path starts with the index, for an object with the section name, as in
    // /sounds/0/clips/1.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"("sounds")", "sounds.json: /: expected"},
        {R"([ { "clip": "a.wav" } ])", "/0/name"},
        {R"([ { "name": "A", "clip": "a.wav" }, { "name": "B", "clips": [] } ])", "/1/clips"},
        {R"([ { "name": "A" } ])", "/0/clips"},
        {R"([ { "name": "A", "clip": "a.wav", "volume": 2 } ])", "/0/volume"},
        {R"([ { "name": "A", "clip": "a.wav", "pick": "shuffle" } ])", "/0/pick"},
        {R"([ { "name": "A", "clip": "a.wav" }, { "name": "A", "clip": "b.wav" } ])", "/1/name"},
        {R"({ "sounds": [ { "name": "A", "clips": ["a.wav", 3] } ] })", "/sounds/0/clips/1"},
        {R"({ "music": [ { "name": "M" } ] })", "/music/0/clip"},
        {R"({ "buses": [ { "name": "" } ] })", "/buses/0/name"},
    };
    for (const auto& [doc, where] : cases) {
        SCOPED_TRACE(doc);
        try {
            audio.LoadDefinitions(nlohmann::json::parse(doc), "sounds.json");
            // Reached only if the load did not throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
        // Some documents hold a valid A ahead of the faulty entry. Finding no A afterwards shows
        // that a load takes effect as a whole or not at all.
        EXPECT_EQ(audio.FindSound("A"), nullptr);
    }
}
