/*
 * Keeps the clocks of named animations on numbered tracks and reports their completed passes; it
 * computes no pose. SetAnimation replaces what a track plays and drops its queue, while
 * AddAnimation lines an entry up behind it. OnUpdate advances each active track, invokes Completed
 * and then moves on to the next queued entry when its time has come. Handlers of Completed may
 * change the tracks, so OnUpdate looks them up again afterwards.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    // With no animations listed, each non-empty name is accepted and lasts defaultDuration.
    return animations.empty() ? !name.empty() : animations.find(name) != animations.end();
}

float SkeletonAnimation::DurationOf(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? defaultDuration : it->second;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
    if (track < 0) return nullptr;
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        if (!create) return nullptr;
        // Growing may move the tracks, so a pointer from an earlier call should not be kept across
        // one that creates.
        tracks_.resize(track + 1);
    }
    return &tracks_[track];
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || !HasAnimation(name)) {
        Log::Error("SkeletonAnimation on '" + Owner().Name() + "': no animation '" + std::string(name) +
                   "' (track " + std::to_string(track) + ")");
        return false;
    }
    Track* t = TrackAt(track, true);
    t->active = true;
    // The duration is copied into the entry, so later changes to animations or defaultDuration do
    // not affect what is already playing or queued.
    t->current = SkeletonTrackEntry{std::string(name), loop, 0.0f, DurationOf(name), false};
    t->queue.clear();
    // Counts only animations set directly, not those that start from AddAnimation or the queue.
    ++setCount_;
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0 || !HasAnimation(name)) {
        Log::Error("SkeletonAnimation on '" + Owner().Name() + "': no animation '" + std::string(name) + "'");
        return false;
    }
    Track* t = TrackAt(track, true);
    SkeletonTrackEntry e{std::string(name), loop, 0.0f, DurationOf(name), false};
    // On an idle track the entry starts at once and the delay is ignored, as there is nothing to
    // wait for.
    if (!t->active) {
        t->active = true;
        t->current = e;
        return true;
    }
    t->queue.push_back({std::move(e), delay});
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (Track* t = TrackAt(track, false)) *t = Track{};
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

const SkeletonTrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || !tracks_[track].active) return nullptr;
    return &tracks_[track].current;
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    const SkeletonTrackEntry* e = GetCurrent(track);
    return e ? e->animation : std::string();
}

void SkeletonAnimation::OnEnable() {
    // Runs once, so enabling the object again resumes its tracks where they were. An animation set
    // before the first enable is kept over startingAnimation.
    if (started_) return;
    started_ = true;
    if (!startingAnimation.empty() && !GetCurrent(0)) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::OnUpdate() {
    float dt = Engine::Current().GetTime().DeltaTime() * timeScale;
    if (dt <= 0.0f) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.active) continue;
        SkeletonTrackEntry& e = t.current;
        float before = e.time;
        e.time += dt;
        // Copied because a handler may replace the entry while Completed is being invoked.
        std::string name = e.animation;
        int track = static_cast<int>(i);
        if (e.duration > 0.0f) {
            int passesBefore = static_cast<int>(std::floor(before / e.duration));
            int passesNow = static_cast<int>(std::floor(e.time / e.duration));
            if (!e.loop) {
                if (!e.complete && e.time >= e.duration) {
                    // Set before the call, since e may no longer refer to this entry once a
                    // handler has run.
                    e.complete = true;
                    Completed.Invoke(track, name);
                }
            } else {
                // One call per finished pass: with duration 0.5, going from 0.4 to 1.1 completes
                // two. At most 8 are reported per frame, so a very short loop cannot flood the
                // handlers.
                for (int p = passesBefore; p < passesNow && p < passesBefore + 8; ++p) Completed.Invoke(track, name);
            }
        } else if (!e.complete) {
            // Without a positive duration there are no passes to count, so even a looping entry
            // completes just once.
            e.complete = true;
            Completed.Invoke(track, name);
        }
        // A handler may have changed the tracks.
        if (i >= tracks_.size() || !tracks_[i].active || tracks_[i].current.animation != name) continue;
        Track& again = tracks_[i];
        if (!again.queue.empty()) {
            // The delay counts from the end of the first pass, also for a looping entry, so a
            // queue ends a loop; a negative delay cuts in earlier. With duration 1, delay 0.2 and
            // time 1.25, the next entry starts at 0.05. At most one entry is taken per track and
            // frame.
            float endAt = (again.current.duration > 0.0f ? again.current.duration : 0.0f) + again.queue.front().delay;
            if (again.current.time >= endAt) {
                float rest = again.current.time - endAt;
                again.current = again.queue.front().entry;
                again.current.time = rest;
                again.queue.erase(again.queue.begin());
            }
        }
    }
}

ENGINE_COMPONENT(SkeletonAnimation, "SkeletonAnimation") {
    r.Field("skeleton", &SkeletonAnimation::skeleton);
    r.Field("timeScale", &SkeletonAnimation::timeScale);
    r.Field("defaultDuration", &SkeletonAnimation::defaultDuration);
    r.Field("startingAnimation", &SkeletonAnimation::startingAnimation);
    r.Field("startingLoop", &SkeletonAnimation::startingLoop);
    r.Custom("animations", [](SkeletonAnimation& s, const nlohmann::json& j, FieldContext*) {
        if (!j.is_object()) throw std::invalid_argument("SkeletonAnimation \"animations\": names with seconds");
        // The document replaces the whole list and does not merge with earlier names.
        s.animations.clear();
        for (auto& [name, v] : j.items()) s.animations[name] = v.get<float>();
    });
}

}  // namespace engine
