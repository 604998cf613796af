/*
 * Fills the camera registry in steps: the scene reader stores each entry's kind at once and its
 * camera after the build, then OnCreate copies both into the map, so the cameras must be resolved
 * by then.
 */
#include "game/Manager/CameraController.h"

#include <stdexcept>
#include <string>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace game {

void CameraController::OnCreate() {
    for (const CameraInfo& info : cameraInfos) {
        // emplace alone would silently keep the first camera of a kind. With Main, UI, Main, the
        // third entry throws and the first two stay registered.
        if (cameraDic_.contains(info.Type))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::string(EnumName(info.Type)));
        cameraDic_.emplace(info.Type, info.Camera);
    }
}

ENGINE_COMPONENT(CameraController, "CameraController") {
    // [{"Type": "Main", "Camera": "Camera_Main"}, ...]: each camera named as an object of the scene.
    r.Custom("cameraInfos", [](CameraController& c, const nlohmann::json& j, engine::FieldContext* ctx) {
        engine::FieldContext& k = engine::detail::RequireContext(ctx);
        if (!j.is_array()) k.Fail("expected an array of {Type, Camera}");
        c.cameraInfos.assign(j.size(), CameraController::CameraInfo{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            const auto& e = j[i];
            auto type = e.contains("Type") && e["Type"].is_string()
                            ? EnumFromName<ECamera>(e["Type"].get<std::string>())
                            : std::nullopt;
            if (!type) k.Fail("entry " + std::to_string(i) + ": Type must be Main, UI or Tutorial");
            if (!e.contains("Camera") || !e["Camera"].is_string()) k.Fail("entry " + std::to_string(i) + ": Camera must name an object");
            c.cameraInfos[i].Type = *type;
            // The camera's object may not be built yet, so the lookup waits. The name is copied
            // because the JSON entry may be gone by then, and the index fits because the list was
            // sized before the loop.
            k.AfterBuild([&c, i, ref = e["Camera"].get<std::string>()](engine::FieldContext& kk) {
                c.cameraInfos[i].Camera = engine::Ref<engine::Camera>(kk.FindComponent<engine::Camera>(ref));
            });
        }
    });
}

}  // namespace game
