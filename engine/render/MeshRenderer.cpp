/*
 * Turns a description or a ready mesh into what the render module draws, building described
 * geometry only on first request. Enabling registers the component with the module and disabling
 * takes it out, while the module calls GetMesh each frame for registered renderers. The field
 * readers at the end fill the same members from JSON.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"

namespace engine {

void MeshRenderer::SetMesh(const MeshDescription& description) {
    mesh_.reset();
    // An empty description leaves nothing pending, so GetMesh returns null and the module skips
    // this renderer.
    meshPending_ = !description.Empty();
    description_ = description;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshPending_ = false;
    description_.reset();
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() const {
    if (meshPending_) {
        mesh_ = SharedMesh(*description_);
        // Cleared only after SharedMesh returns, so a throw leaves the build pending for the next
        // call.
        meshPending_ = false;
    }
    return mesh_;
}

Bounds MeshRenderer::WorldBounds() const {
    const auto& mesh = GetMesh();
    if (!mesh) return {};
    return mesh->bounds.Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { Engine::Current().Module<RenderModule>().Add(*this); }

void MeshRenderer::OnDisable() {
    // Both lookups may yield null, and then there is no list to leave.
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<RenderModule>()) m->Remove(*this);
}

ENGINE_COMPONENT(MeshRenderer, "MeshRenderer") {
    r.Custom("mesh", [](MeshRenderer& m, const nlohmann::json& j, FieldContext*) {
        m.SetMesh(MeshDescription::FromJson(j));
    });
    r.Custom("color", [](MeshRenderer& m, const nlohmann::json& j, FieldContext*) {
        m.color = ColorFromJson(j);
    });
    r.Custom("outline", [](MeshRenderer& m, const nlohmann::json& j, FieldContext*) {
        if (j.is_boolean()) {
            m.outline = j.get<bool>();
            return;
        }
        if (!j.is_object()) throw std::invalid_argument("outline must be a flag or an object");
        // An object without "enabled" turns the outline on: { "width": 8 } gives an outline 8 wide
        // in the current colour.
        m.outline = j.value("enabled", true);
        if (j.contains("color")) m.outlineColor = ColorFromJson(j.at("color"));
        if (j.contains("width")) m.outlineWidth = j.at("width").get<float>();
    });
}

}  // namespace engine
