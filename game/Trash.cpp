/*
 * Sweeps the finished phase's parts into the trash. CollectionPart walks the spawner's managed
 * parts and hands the live ones to MoveToTrash, which takes a part out of the physics and runs a
 * path tween and a shrink tween side by side. The sounds are separate methods, registered by name
 * so that they can be called by that name.
 */
#include "game/Trash.h"

#include "engine/assets/FieldContext.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
constexpr const char* PLAY_SOUND_COLLECTING_TRASH = "PlaySoundCollectingTrash";
constexpr const char* PLAY_SOUND_OPEN_TRASH = "PlaySoundOpenTrash";
constexpr int PATH_POINTS = 3;

// A sweep's duration, uniform between the settings' bounds (whichever way round they are).
float DrawMoveDuration() {
    glm::vec2 d = DataManager::Instance()->Settings().TrashMoveDuration;
    // Bounds of (0.8, 0.5) therefore draw from 0.5 to 0.8. Every call draws anew, so parts swept
    // together arrive at different moments.
    return d.x <= d.y ? engine::Random::Range(d.x, d.y) : engine::Random::Range(d.y, d.x);
}
}  // namespace

void Trash::CollectionPart() {
    InGameManager* manager = InGameManager::Instance();
    game::PartSpawner* spawner = manager ? manager->PartSpawner() : nullptr;
    if (spawner) {
        // The loop works on a copy, so a change to ManagedParts during the sweep cannot invalidate
        // the iteration.
        std::vector<engine::Ref<Part>> parts = spawner->ManagedParts;
        for (auto& ref : parts)
            if (Part* part = ref.Get()) MoveToTrash(part);
    }
    // The delay rests on a draw of its own, not on the time of a particular part: a draw of 0.8
    // gives 0.6 seconds. It is scheduled even when there was nothing to sweep.
    Invoke(PLAY_SOUND_COLLECTING_TRASH, 0.75f * DrawMoveDuration());
}

void Trash::MoveToTrash(Part* inPart) {
    if (!inPart) return;
    std::vector<glm::vec3> points;
    for (int i = 0; i < PATH_POINTS && i < static_cast<int>(mPath.size()); ++i)
        if (engine::GameObject* point = mPath[i].Get()) points.push_back(point->GetTransform().Position());
    // An empty reference among the first three entries also ends here, as later entries do not
    // fill the gap. The check comes before any change, so a refused part keeps its layer and its
    // physics.
    if (static_cast<int>(points.size()) < PATH_POINTS) {
        engine::Log::Error("trash: the sweep needs three path points; the part stays where it is");
        return;
    }
    Utils::ChangeLayerRecursively(&inPart->Owner(), "Answer");
    // A kinematic body is not moved by gravity or contacts, which would otherwise work against the
    // tween.
    if (engine::Rigidbody* body = inPart->Rigidbody()) body->SetIsKinematic(true);
    const float d = DrawMoveDuration();
    engine::Transform& t = inPart->GetTransform();
    engine::Tween scale = engine::TweenScale(t, mTrashScale, d);
    // A curve without keys leaves the tween's default ease in place.
    if (!mAnimScale.Keys().empty()) scale.SetEase(mAnimScale);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::TweenPath(t, points, d, engine::PathType::CatmullRom, engine::PathSpace::World, 100))
        .Join(scale)
        .OnComplete([part = engine::Ref<Part>(inPart)] {
            // The callback holds a reference, not a raw pointer, because the part may be destroyed
            // before the sweep ends.
            if (part) part->Owner().SetActive(false);
        });
}

void Trash::PlaySoundOpenTrash() { engine::AudioManager::Get().PlaySound(SoundName::OPEN_TRASH); }

void Trash::PlaySoundCollectingTrash() { engine::AudioManager::Get().PlaySound(SoundName::COLLECTING_TRASH); }

ENGINE_COMPONENT(Trash, "Trash") {
    engine::RefField(r, "mPath", &Trash::mPath);
    r.Field("mTrashScale", &Trash::mTrashScale);
    r.Field("mAnimScale", &Trash::mAnimScale);
    r.Method(PLAY_SOUND_OPEN_TRASH, &Trash::PlaySoundOpenTrash);
    r.Method(PLAY_SOUND_COLLECTING_TRASH, &Trash::PlaySoundCollectingTrash);
}

}  // namespace game
