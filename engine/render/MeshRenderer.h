#pragma once
// Draws a mesh at its object's transform in a base colour, optionally outlined. Cameras draw it
// while it is enabled and active, when its object's layer is in their culling mask.
//
// In a template:
//   { "type": "MeshRenderer", "mesh": { "cylinder": [0.5, 0.2] }, "color": "#3A7BD5",
//     "outline": true }
// "outline" is a flag or { "enabled": true, "color": "#FFFFFF", "width": 5 } (width in pixels).
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/ColorJson.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDescription.h"

namespace engine {

class MeshRenderer : public Component, public ColorTarget {
public:
    Color color{};                             // multiplies the mesh's vertex colours
    bool outline = false;
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outlineWidth = 5.0f;                 // pixels

    // Takes a description; its mesh is built (or shared) the first time it is asked for, so a
    // template's prototype or a run without a renderer builds no geometry.
    void SetMesh(const MeshDescription& description);
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& GetMesh() const;
    // The description the mesh was built from, when it was.
    const std::optional<MeshDescription>& Description() const { return description_; }

    // The mesh's bounds moved to the world (empty without a mesh).
    Bounds WorldBounds() const;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderModule;
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable bool meshPending_ = false;  // description_ holds a mesh not built yet
    std::optional<MeshDescription> description_;
    int slot_ = -1;  // place in the render module's list while registered
};

}  // namespace engine
