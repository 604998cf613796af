#include "game/Manager/CameraController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Registry.h"

namespace game {

void CameraController::OnCreate() {
    for (const CameraInfo& info : cameraInfos) {
        if (cameraDic_.contains(info.Type))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::string(EnumName(info.Type)));
        cameraDic_.emplace(info.Type, info.Camera);
    }
}

ENGINE_COMPONENT(CameraController, "CameraController") {}

}  // namespace game
