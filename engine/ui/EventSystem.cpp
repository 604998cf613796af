/*
 * Finds the UI graphics under the pointer and turns presses, holds and releases into calls on
 * receiver components. A press picks the topmost hit and remembers the objects whose components
 * take the down, click and drag events; later frames work from those remembered objects, and the
 * release clears them. Hit tests rely on current rectangles, so the entry points run any pending
 * layout pass before calling RaycastAll, which does not do so itself.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem& EventSystem::Get() { return Engine::Current().Module<EventSystem>(); }

std::vector<UiHit> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<UiHit> hits;
    auto canvases = Canvas::SortingCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        Camera* cam = c->EventCamera();
        // A null camera stands for an overlay, so a world-space canvas without one is left out
        // rather than tested as if it lay in screen pixels.
        if (c->RootCanvas()->renderMode == RenderMode::WorldSpace && !cam) continue;
        auto graphics = c->CollectGraphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->HitTest(screen, cam)) hits.push_back({*g, cam});
    }
    return hits;
}

bool EventSystem::IsPointOverGameObject(glm::vec2 screen) {
    Canvas::UpdateIfDirty();
    return !RaycastAll(screen).empty();
}

bool EventSystem::IsPointerOverGameObject() {
    Input* in = Engine::Current().FindModule<Input>();
    return in && IsPointOverGameObject(in->PointerPosition());
}

// Walks from the object up through its parents and returns the first active, enabled component
// that implements R, passing over those being destroyed. A null start gives null, and outObject is
// then set to null too.
template <class R>
R* EventSystem::FindReceiver(GameObject* from, GameObject** outObject) {
    for (GameObject* o = from; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->Owner() : nullptr) {
        for (auto& c : o->Components()) {
            if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<R*>(c.get())) {
                if (outObject) *outObject = o;
                return r;
            }
        }
    }
    if (outObject) *outObject = nullptr;
    return nullptr;
}

namespace {
// Catches whatever a handler throws, so the code after the call, such as the reset at release,
// still runs.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::Exception(what);
    }
}
}  // namespace

void EventSystem::OnInput() {
    Input* in = Engine::Current().FindModule<Input>();
    if (!in) return;
    if (!in->PointerWentDown() && !in->PointerWentUp() && !in->PointerIsDown()) return;
    Canvas::UpdateIfDirty();
    glm::vec2 pos = in->PointerPosition();
    PointerEvent e;
    e.position = pos;
    if (in->PointerWentDown()) {
        auto hits = RaycastAll(pos);
        UiHit top = hits.empty() ? UiHit{} : hits.front();
        e.target = top.graphic;
        e.camera = top.camera;
        e.pressPosition = pos;
        pressPosition_ = pos;
        pressCamera_ = top.camera;
        GameObject* from = top.graphic ? &top.graphic->Owner() : nullptr;
        // This is the hit graphic's own object, even when the receiver that gets the event sits on
        // a parent.
        pressed_ = from;
        GameObject *downObj = nullptr, *clickObj = nullptr, *dragObj = nullptr;
        auto* down = FindReceiver<PointerDownReceiver>(from, &downObj);
        FindReceiver<PointerClickReceiver>(from, &clickObj);
        FindReceiver<PointerDragReceiver>(from, &dragObj);
        // Remembered before the handler runs, so a handler that throws still leaves the press
        // recorded for drag, up and click.
        down_ = downObj;
        click_ = clickObj;
        drag_ = dragObj;
        if (down) Guarded("pointer down handler", [&] { down->OnPointerDown(e); });
    }
    e.pressPosition = pressPosition_;
    // The press frame itself sends no drag; every later held frame does, whether or not the
    // pointer moved. The receiver is looked up afresh from the remembered object, so if its
    // component was disabled meanwhile, one on a parent can get the event.
    if (in->PointerIsDown() && !in->PointerWentDown() && drag_) {
        e.camera = pressCamera_;
        if (auto* d = FindReceiver<PointerDragReceiver>(drag_.Get(), nullptr))
            Guarded("pointer drag handler", [&] { d->OnPointerDrag(e); });
    }
    if (in->PointerWentUp()) {
        e.camera = pressCamera_;
        if (down_)
            if (auto* up = FindReceiver<PointerUpReceiver>(down_.Get(), nullptr))
                Guarded("pointer up handler", [&] { up->OnPointerUp(e); });
        // A click needs a new hit test at the release point. The graphic hit may differ from the
        // pressed one, for instance a label and the background of one button, as long as both lead
        // up to the same click object.
        if (click_) {
            auto hits = RaycastAll(pos);
            GameObject* from = hits.empty() ? nullptr : &hits.front().graphic->Owner();
            GameObject* clickObj = nullptr;
            auto* click = FindReceiver<PointerClickReceiver>(from, &clickObj);
            if (click && clickObj == click_.Get()) {
                e.target = hits.front().graphic;
                e.camera = hits.front().camera;
                Guarded("pointer click handler", [&] { click->OnPointerClick(e); });
            }
        }
        down_.Reset();
        click_.Reset();
        drag_.Reset();
        pressed_.Reset();
    }
}

}  // namespace engine
