/*
 * Keeps one table of layer names, built on first use, that name lookup, renaming and mask building
 * share. A slot without a name holds an empty string.
 */
#include "engine/core/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // With the defaults, an empty name would otherwise match slot 3, the first unnamed one.
    if (name.empty()) return -1;
    auto& n = Names();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) throw std::out_of_range("layer index out of range");
    Names()[layer] = std::move(name);
}

void Layers::ResetToDefaults() {
    auto& n = Names();
    // Drops names given to other slots since start before the defaults go back in.
    n = {};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // {"Default", "UI"} gives 1 | 32 = 33; the unsigned 1 keeps the shift to bit 31 well
        // defined.
        if (l >= 0) mask |= (1u << l);
    }
    return mask;
}

}  // namespace engine
