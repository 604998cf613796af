#pragma once
// The registry of the game's cameras by kind. The scene lists them in `cameraInfos`; they are
// registered in list order when the component is created. A kind listed twice is an error:
// registration stops at that entry and the engine log reports it.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/Enums.h"

namespace game {

class CameraController : public engine::Component {
public:
    struct CameraInfo {
        ECamera Type = ECamera::Main;
        engine::Ref<engine::Camera> Camera;
    };

    // Assigned in the scene.
    std::vector<CameraInfo> cameraInfos;

    // The registered cameras; `CameraDic().at(kind)` throws std::out_of_range for a kind that
    // was not registered. A camera destroyed since reads as none.
    const std::map<ECamera, engine::Ref<engine::Camera>>& CameraDic() const { return cameraDic_; }

protected:
    void OnCreate() override;

private:
    std::map<ECamera, engine::Ref<engine::Camera>> cameraDic_;
};

}  // namespace game
