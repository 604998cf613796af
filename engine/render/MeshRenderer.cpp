#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"

namespace engine {

void MeshRenderer::SetMesh(const MeshDescription& description) {
    mesh_ = description.Empty() ? nullptr : SharedMesh(description);
    description_ = description;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    description_.reset();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->bounds.Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { Engine::Current().Module<RenderModule>().Add(*this); }

void MeshRenderer::OnDisable() {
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
        m.outline = j.value("enabled", true);
        if (j.contains("color")) m.outlineColor = ColorFromJson(j.at("color"));
        if (j.contains("width")) m.outlineWidth = j.at("width").get<float>();
    });
}

}  // namespace engine
