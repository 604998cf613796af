#pragma once
// References between UI objects given in templates as paths of child names from the
// referring object ("" is the object itself), resolved when first needed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* FindByPath(const Component& from, const std::string& path) {
    Transform* t = path.empty() ? &from.GetTransform() : from.GetTransform().Find(path);
    return t ? t->Owner().GetComponent<T>() : nullptr;
}

}  // namespace engine
