#pragma once
// The trash of the in-game screen. At a phase change every part of the finished phase, on the
// board and in the bar, flies along the trash's three path points into it, shrinking on the way,
// and is hidden at the end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

class Part;

class Trash : public engine::Component {
public:
    // Set in the screen template: at least three path points (the first three are used), the
    // scale a swept part shrinks to and the ease of that shrinking.
    std::vector<engine::Ref<engine::GameObject>> mPath;
    float mTrashScale = 0.0f;
    engine::AnimationCurve mAnimScale;

    // Sweeps every part of the phase into the trash and schedules the collecting sound.
    void CollectionPart();
    // One part's sweep over a duration drawn from the settings.
    void MoveToTrash(Part* inPart);
    void PlaySoundOpenTrash();
    void PlaySoundCollectingTrash();

};

}  // namespace game
