#pragma once
// The 2D skeleton player the screens call (the lobby mascot): named animations on numbered
// tracks, each looping or played once. A once-through animation holds its last pose after its
// end. Time runs in the frame update in game time times `timeScale` while the object is active.
// The renderer draws the skeleton `skeleton` at each track's animation and time.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct SkeletonTrackEntry {
    std::string animation;
    bool loop = false;
    float time = 0.0f;      // seconds since it began
    float duration = 0.0f;  // seconds of one pass
    bool complete = false;  // a once-through animation has reached its end
};

class SkeletonAnimation : public Component {
public:
    std::string skeleton;  // address of the skeleton data
    float timeScale = 1.0f;
    // Animation lengths in seconds by name. When empty, every name is accepted and lasts
    // `defaultDuration`.
    std::map<std::string, float, std::less<>> animations;
    float defaultDuration = 1.0f;
    // Set on track 0 when the component is first enabled, if given.
    std::string startingAnimation;
    bool startingLoop = false;

    bool HasAnimation(std::string_view name) const;
    // Replaces what track `track` plays; false (and an error in the log) for an unknown name.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation to follow the track's current one `delay` seconds after its end (at
    // once on an empty track).
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();

    // The track's current entry, or null for an empty track.
    const SkeletonTrackEntry* GetCurrent(int track) const;
    // The name of the track's animation ("" for an empty track).
    std::string CurrentAnimation(int track) const;
    // How many SetAnimation calls took effect.
    int SetAnimationCount() const { return setCount_; }

    // Raised when an animation reaches the end of a pass (each pass of a loop).
    Event<int, const std::string&> Completed;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Queued {
        SkeletonTrackEntry entry;
        float delay = 0.0f;
    };
    struct Track {
        bool active = false;
        SkeletonTrackEntry current;
        std::vector<Queued> queue;
    };
    float DurationOf(std::string_view name) const;
    Track* TrackAt(int track, bool create);
    std::vector<Track> tracks_;
    int setCount_ = 0;
    bool started_ = false;
};

}  // namespace engine
