#pragma once
// Runs the layout of a rect's subtree now: widths first (top down, each size fitter and then
// each layout group), then heights (text heights depend on their widths), then every Transform.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // True while a pass runs (its own size changes ask for no further pass).
    static bool IsRebuilding();
};

}  // namespace engine
