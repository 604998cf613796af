#pragma once
// Deeply nested JSON texts for the readers' nesting limit: `depth` arrays or objects around
// `inner`.
#include <cstddef>
#include <string>

namespace deep_json {

inline std::string Arrays(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

inline std::string Objects(std::size_t depth, const std::string& inner = "0") {
    std::string out;
    for (std::size_t i = 0; i < depth; ++i) out += "{\"a\":";
    return out + inner + std::string(depth, '}');
}

}  // namespace deep_json
