#pragma once
// Names the child object whose component a screen field is bound to ("Button_Next"), or the
// object itself ("THIS"). Screen classes list their bindings with it; the template loader
// resolves them when a screen is built.
#include <string>
#include <string_view>

namespace game {

struct BindComponent {
    static constexpr std::string_view THIS = "THIS";

    std::string Name;
    bool IsChildren = false;

    // Ordinal comparison: "this" in lower case names a child, not the object.
    bool IsThis() const { return Name == THIS; }
};

}  // namespace game
