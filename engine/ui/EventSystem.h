#pragma once
// Pointer events for the UI. Each frame, after the input phase has read the host, the event
// system hit-tests the pointer against the canvases top-down (the reverse of draw order:
// higher sorting order first, then later in the hierarchy first) through every enabled,
// raycast-target graphic whose rect contains the point. The first graphic hit is the target;
// from it up the hierarchy the first component of each receiver kind gets the event:
//   press      PointerDownReceiver::OnPointerDown on the target's receiver
//   release    PointerUpReceiver::OnPointerUp on the receiver that took the press, then
//              PointerClickReceiver::OnPointerClick when the release lands on the same
//              click receiver the press found
//   held move  PointerDragReceiver::OnPointerDrag on the receiver the press found
// A handler that throws is logged; the frame goes on.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Graphic;

struct PointerEvent {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    Graphic* target = nullptr;          // the graphic hit (may be null for up/drag)
    Camera* camera = nullptr;           // the event camera of the target's canvas (null: overlay)
};

class PointerDownReceiver {
public:
    virtual ~PointerDownReceiver() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpReceiver {
public:
    virtual ~PointerUpReceiver() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickReceiver {
public:
    virtual ~PointerClickReceiver() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class PointerDragReceiver {
public:
    virtual ~PointerDragReceiver() = default;
    virtual void OnPointerDrag(const PointerEvent& e) = 0;
};

struct UiHit {
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;
};

class EventSystem : public EngineModule {
public:
    static EventSystem& Get();

    int Order() const override { return -50; }  // after Input
    void OnInput() override;

    // Every raycast-target graphic under the screen point, topmost first.
    std::vector<UiHit> RaycastAll(glm::vec2 screen);
    // Whether the pointer is over a UI element that blocks it (a raycast-target graphic).
    bool IsPointerOverGameObject();
    bool IsPointOverGameObject(glm::vec2 screen);
    // The object that took the current press (null when none).
    GameObject* PressedObject() const { return pressed_.Get(); }

private:
    template <class R>
    static R* FindReceiver(GameObject* from, GameObject** outObject);

    Ref<GameObject> down_, click_, drag_;
    Ref<GameObject> pressed_;
    glm::vec2 pressPosition_{0};
    Camera* pressCamera_ = nullptr;
};

}  // namespace engine
