#pragma once
// The start scene's entry point: runs the one-time start-up sequence.
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace game {

class AppStartPoint : public engine::Component {
public:
    // The sequence, strictly in order; any failing step ends it (the game stays on the title).
    engine::Task<> CoStartUp();

protected:
    void OnStart() override { CoRunStartUp().Forget(); }

private:
    // The sequence; a step that fails is reported as the game's start-up failure (the log, the
    // failure screen, a non-zero exit of a headless run) and ends it.
    engine::Task<> CoRunStartUp();
};

// The out-game scene's entry: the lobby, its music and the stage banner.
class OutGamePoint : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace game
