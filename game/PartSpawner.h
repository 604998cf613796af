#pragma once
// Builds each phase's board: a random pile in the spawn box, or the tutorial's fixed layout,
// and keeps every part it made for the phase.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Part;

class PartSpawner : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::BoxCollider> mSpawnerArea;
    engine::Ref<engine::GameObject> mParentParts;
    engine::Ref<engine::GameObject> mHardObject;

    engine::Ref<engine::GameObject> mHardStage;  // the placed layout, none when none
    std::vector<engine::Ref<Part>> ManagedParts;
    bool isHardSpawnMode = false;

    // The board root: the layout root in fixed-layout mode, the pile root otherwise.
    engine::Transform* ParentParts() const;

    void Clear();
    void SpawnObjects(const std::string& inPartID, std::shared_ptr<const engine::Template> inOriginPart,
                      int inCreateCount);
    engine::Task<> SpawnHardObject();
    void AllStopPart();
    // The settling burst of a phase start: `inDuration` seconds of physics in steps of
    // `inTimeStep`, spread over as many frames as keep each frame short, with the pile hidden
    // until it lies still (nobody sees it fall). Returns the number of steps.
    engine::Task<int> SettlePile(float inDuration, float inTimeStep);
    // The physics' work per frame of a burst, counted per step in bodies still moving and in
    // touching pairs with one of them: a count, not a clock, so that a burst spans the same
    // frames on every machine.
    static constexpr int SETTLE_WORK_PER_FRAME = 1000;
    glm::vec3 GetAreaRandomPoint() const;
    static glm::vec3 GetRandomPointInBounds(const engine::Aabb& bounds);
    static glm::quat GetRandomRotation();
    Part* UISpawnObject(std::shared_ptr<const engine::Template> inOriginPart);

protected:
    void OnDisable() override;

private:
    void HidePile();
    void ShowPile();
    std::vector<engine::Ref<engine::MeshRenderer>> hiddenRenderers_;
    bool settling_ = false;
};

}  // namespace game
