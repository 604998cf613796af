#pragma once
// Template settings every graphic shares, for the registration blocks of its subclasses.
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/JsonTypes.h"

namespace engine {

template <class T>
void RegisterGraphicFields(TypeRegistrar<T>& r) {
    r.Custom("color", [](T& g, const nlohmann::json& j, FieldContext*) { g.color = j.get<Color>(); });
    r.Custom("raycastTarget", [](T& g, const nlohmann::json& j, FieldContext*) { g.raycastTarget = j.get<bool>(); });
}

}  // namespace engine
