/*
 * Tells ReadTable whether a document is empty or holds nothing but JSON whitespace.
 */
#include "engine/tables/TableReader.h"

namespace engine::detail {

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace engine::detail
