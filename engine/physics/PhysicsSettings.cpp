#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSettings::Apply() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SetGravity(gravity);
    w.SetAutoSimulation(autoSimulation);
    w.SetQueriesHitTriggers(queriesHitTriggers);
    w.ResetLayerCollisions();
    for (const auto& [a, b] : ignoreLayerCollisions) {
        int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
        if (la < 0 || lb < 0) {
            Log::Warning("PhysicsSettings: no layer named '" + (la < 0 ? a : b) + "'");
            continue;
        }
        w.IgnoreLayerCollision(la, lb);
    }
}

ENGINE_COMPONENT(PhysicsSettings, "PhysicsSettings") {
    r.Custom("gravity", [](PhysicsSettings& s, const nlohmann::json& j, FieldContext*) {
        s.gravity = physics_detail::ReadVec3(j);
    });
    r.Field("autoSimulation", &PhysicsSettings::autoSimulation);
    r.Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers);
    r.Custom("ignoreLayerCollisions", [](PhysicsSettings& s, const nlohmann::json& j, FieldContext*) {
        s.ignoreLayerCollisions.clear();
        for (const auto& pair : j) {
            if (!pair.is_array() || pair.size() != 2)
                throw std::invalid_argument("expected a pair of layer names");
            s.ignoreLayerCollisions.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    });
    r.Method("Apply", &PhysicsSettings::Apply);
}

}  // namespace engine
