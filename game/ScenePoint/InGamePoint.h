#pragma once
// The in-game scene's entry: its canvas renders through the main camera; at start the in-game
// screen, the stage the profile names, the in-game music, and no banner.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace game {

class InGamePoint : public engine::Component {
public:
    engine::Ref<engine::Canvas> mCanvas;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
