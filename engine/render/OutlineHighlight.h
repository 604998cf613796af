#pragma once
// Outlines every mesh of its object and the object's descendants while it is enabled and
// active: a part shows it while it is held. Switch it with SetEnabled.
//
//   { "type": "OutlineHighlight", "color": "#FFFFFF", "width": 6 }
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class OutlineHighlight : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 6.0f;  // pixels

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
