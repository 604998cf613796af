#pragma once
// A scene's physics settings as data: put one on an object of the scene and, when it is
// enabled, the world takes its gravity, its stepping mode and its layer collision matrix
// (every pair collides except the listed ones).
//
//   { "type": "PhysicsSettings", "gravity": [0, 0, -9.81],
//     "ignoreLayerCollisions": [["Part", "UI"], ["Part", "Answer"]] }
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class PhysicsSettings : public Component {
public:
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
    std::vector<std::pair<std::string, std::string>> ignoreLayerCollisions;  // layer names

    // Gives the world these settings (done when the component is enabled).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

}  // namespace engine
