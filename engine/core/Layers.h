#pragma once
// Named layers 0..31 and masks of them. The defaults name 0 "Default" and 5 "UI"; scenes and
// the game define the rest by name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for a name that is no layer.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void Define(int layer, std::string name);
    static void ResetToDefaults();
    // A mask of the named layers; names that are no layer are ignored.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
};

}  // namespace engine
