// The screen effect players: UI particles and the 2D skeleton player.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UIParticle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// GoogleTest constructs a new fixture object for each TEST_F, so every test here starts with its
// own TestWorld.
class PlayersTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
};
}  // namespace

TEST_F(PlayersTest, ParticlePlaysForItsDurationAndCountsPlays) {
    GameObject* o = GameObject::Create("Particle_Combination");
    auto* p = o->AddComponent<UIParticle>();
    p->duration = 0.5f;
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    // 0.3 of the 0.5 seconds have passed, so the effect is still running. Time() is compared with
    // a tolerance because the run need not stop at exactly 0.3.
    world.RunFor(0.3);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 0.3f, 0.02f);
    // Play during a play resets the time. Without that the next 0.3 seconds would bring it to 0.6,
    // past the duration of 0.5, and the check after them would fail. Counted from the restart, the
    // end falls in the last run instead.
    p->Play();  // again from the start
    world.RunFor(0.3);
    EXPECT_TRUE(p->IsPlaying());
    world.RunFor(0.3);
    EXPECT_FALSE(p->IsPlaying());
    // The interrupted play counts as well as the one that ran to its end.
    EXPECT_EQ(p->PlayCount(), 2);

    // Animation events reach it by name on its object.
    EXPECT_EQ(o->SendMessage("Play"), 1);
    EXPECT_EQ(p->PlayCount(), 3);
    o->SendMessage("Stop");
    EXPECT_FALSE(p->IsPlaying());

    // Hidden: it stops, and a play on a hidden effect does nothing.
    p->Play();
    o->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    // The count stood at 3 after the message, the visible Play made it 4, and the Play on the
    // inactive object added nothing.
    EXPECT_EQ(p->PlayCount(), 4);
    p->loop = true;
    o->SetActive(true);
    p->Play();
    // Six times the duration, so only the loop flag can keep it playing.
    world.RunFor(3.0);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(PlayersTest, ParticleSettingsFromATemplate) {
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("UIParticle");
    ASSERT_NE(info, nullptr);
    GameObject* o = GameObject::Create("P");
    auto* p = o->AddComponent<UIParticle>();
    // The registered reader takes the component, a JSON value and a field context. Plain values
    // such as these are read with a null context.
    info->FindField("duration")->read(*p, 2.0, nullptr);
    info->FindField("playOnEnable")->read(*p, true, nullptr);
    EXPECT_EQ(p->duration, 2.0f);
    // The component was added to an active object before playOnEnable was set, so it takes a
    // switch off and on for the flag to have an effect.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(PlayersTest, SkeletonPlaysOnceOrLoopsPerTrack) {
    GameObject* o = GameObject::Create("Skeleton_Mascot");
    auto* s = o->AddComponent<SkeletonAnimation>();
    // Names with their lengths in seconds. The run times below are chosen around 1.0 and 0.5.
    s->animations = {{"start", 1.0f}, {"idle", 0.5f}};
    std::vector<std::pair<int, std::string>> completed;
    s->Completed.Subscribe([&](int track, const std::string& name) { completed.emplace_back(track, name); });

    ASSERT_TRUE(s->SetAnimation(0, "start", false));
    EXPECT_EQ(s->CurrentAnimation(0), "start");
    world.RunFor(0.5);
    EXPECT_FALSE(s->GetCurrent(0)->complete);
    // 1.1 seconds in total pass the end of "start" at 1.0. A track that does not loop keeps its
    // entry afterwards, and the completion is raised once, not on each later frame.
    world.RunFor(0.6);
    ASSERT_NE(s->GetCurrent(0), nullptr);
    EXPECT_TRUE(s->GetCurrent(0)->complete);  // holds its last pose
    EXPECT_EQ(s->CurrentAnimation(0), "start");
    EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "start"}}));

    completed.clear();
    ASSERT_TRUE(s->SetAnimation(0, "idle", true));
    // 1.6 / 0.5 = 3.2, so passes end at 0.5, 1.0 and 1.5 and a fourth is under way. Stopping
    // between two ends keeps the count independent of rounding.
    world.RunFor(1.6);
    EXPECT_EQ(s->CurrentAnimation(0), "idle");
    EXPECT_FALSE(s->GetCurrent(0)->complete);
    EXPECT_EQ(completed.size(), 3u);  // one per pass of the loop
    // The accepted calls so far, "start" and "idle".
    EXPECT_EQ(s->SetAnimationCount(), 2);

    // Unknown names change nothing and are reported.
    LogCapture log;
    EXPECT_FALSE(s->SetAnimation(0, "dance", true));
    EXPECT_EQ(s->CurrentAnimation(0), "idle");
    EXPECT_TRUE(log.Contains("dance"));
    // A track that was never set reads as an empty name, and a negative index gives null.
    EXPECT_EQ(s->CurrentAnimation(3), "");
    EXPECT_EQ(s->GetCurrent(-1), nullptr);

    // A queued animation follows a once-through one.
    s->SetAnimation(1, "start", false);
    s->AddAnimation(1, "idle", true);
    // "start" takes the first second, which leaves the queued "idle" 0.2 seconds in.
    world.RunFor(1.2);
    EXPECT_EQ(s->CurrentAnimation(1), "idle");
    s->ClearTrack(1);
    EXPECT_EQ(s->GetCurrent(1), nullptr);

    // Hidden, it does not advance.
    s->SetAnimation(0, "start", false);
    // Hidden before any frame runs, so the time must be exactly zero. The entry itself stays on
    // the track.
    o->SetActive(false);
    world.RunFor(2.0);
    EXPECT_EQ(s->GetCurrent(0)->time, 0.0f);
}

TEST_F(PlayersTest, SkeletonFromATemplateStartsItsFirstAnimation) {
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByName("SkeletonAnimation");
    ASSERT_NE(info, nullptr);
    GameObject* o = GameObject::Create("S");
    // Inactive before the component is added, so that the starting animation is chosen on
    // activation, after the fields below have been read.
    o->SetActive(false);
    auto* s = o->AddComponent<SkeletonAnimation>();
    info->FindField("skeleton")->read(*s, "spines/Mascot", nullptr);
    // The JSON form of the table maps each name to its length; a whole number such as 2 is
    // accepted too.
    info->FindField("animations")->read(*s, nlohmann::json::parse(R"({"start": 1.5, "idle": 2})"), nullptr);
    info->FindField("startingAnimation")->read(*s, "idle", nullptr);
    info->FindField("startingLoop")->read(*s, true, nullptr);
    o->SetActive(true);
    EXPECT_EQ(s->skeleton, "spines/Mascot");
    EXPECT_EQ(s->CurrentAnimation(0), "idle");
    EXPECT_TRUE(s->GetCurrent(0)->loop);
    EXPECT_EQ(s->GetCurrent(0)->duration, 2.0f);
    // With no table every name is accepted.
    GameObject* o2 = GameObject::Create("S2");
    auto* any = o2->AddComponent<SkeletonAnimation>();
    EXPECT_TRUE(any->SetAnimation(0, "whatever", false));
}
