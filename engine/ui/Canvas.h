#pragma once
// A canvas draws the UI objects below it. A root canvas in a screen-space mode sizes its own
// rectangle to the screen (divided by its scale factor):
//   ScreenSpaceOverlay  world units are screen pixels, drawn above everything;
//   ScreenSpaceCamera   a plane `planeDistance` in front of `worldCamera`, filling its view
//                       (without a camera it behaves as an overlay);
//   WorldSpace          the rectangle is free; `worldCamera` is the camera for pointer events.
// A nested canvas draws with its root unless `overrideSorting` gives it its own sortingOrder.
// Draw order of sorting canvases: camera canvases (camera depth, then sortingOrder), then
// overlays (sortingOrder); ties go by hierarchy order, later above. Pointer hits go the other way.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Used when no CanvasScaler is on the object (screen-space root canvases only).
    float scaleFactor = 1.0f;

    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);

    // The scale factor in effect (the scaler's when there is one).
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas this one sorts with: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas();
    int EffectiveSortingOrder();
    // The camera pointer positions are converted through; null for overlays.
    Camera* EventCamera();

    // Graphics this sorting canvas draws, in hierarchy (draw) order, including nested canvases
    // that do not override sorting and leaving out those that do.
    std::vector<Graphic*> CollectGraphics();

    // Updates every canvas at once: scale factors and root rectangles, every layout group and
    // size fitter, then every rect's Transform.
    static void ForceUpdateCanvases();
    // Enabled canvases active in the hierarchy, in no particular order.
    static std::vector<Canvas*> ActiveCanvases();
    // Sorting canvases in draw order (bottom first).
    static std::vector<Canvas*> SortingCanvasesInDrawOrder();
    // Asks for a layout pass at the next UI update (before pointer events and after late update).
    static void MarkLayoutDirty();
    // Runs the layout pass now if one was asked for.
    static void UpdateIfDirty();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    // Screen-space root canvases set their rect and Transform here; false for other canvases.
    bool DriveRootRect(RectTransform& rect);

    Ref<Camera> worldCamera_;
};

// Hierarchy order: a key that sorts objects as a depth-first walk of the scenes meets them.
std::vector<int> HierarchyOrderKey(const GameObject& object);

}  // namespace engine
