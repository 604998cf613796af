#pragma once
// The plates of the collection bar on the in-game screen, index i = bar slot i.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UIBar;

class BarController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mParentBars;  // set in the template ("ParentBars")

    // The plate of a slot; none (and a log line) for a slot the bar does not have.
    UIBar* GetUIBar(int inIndex) const;
    int Count() const { return static_cast<int>(mBars.size()); }
    void UpdateTutorialBar();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    std::vector<engine::Ref<UIBar>> mBars;
};

}  // namespace game
