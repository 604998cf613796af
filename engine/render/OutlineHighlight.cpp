/*
 * Registers a highlight with the render module while it is enabled; the module keeps a pointer and
 * reads colour and width each frame, so a change shows in the next one.
 */
#include "engine/render/OutlineHighlight.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/ColorJson.h"
#include "engine/render/RenderModule.h"

namespace engine {

void OutlineHighlight::OnEnable() { Engine::Current().Module<RenderModule>().AddHighlight(*this); }

void OutlineHighlight::OnDisable() {
    // Does nothing when the engine or its render module can't be found.
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<RenderModule>()) m->RemoveHighlight(*this);
}

ENGINE_COMPONENT(OutlineHighlight, "OutlineHighlight") {
    r.Custom("color", [](OutlineHighlight& h, const nlohmann::json& j, FieldContext*) {
        h.color = ColorFromJson(j);
    });
    r.Field("width", &OutlineHighlight::width);
}

}  // namespace engine
