/*
 * Gives the enumerator's own spelling as static text, which callers need not free; a value cast
 * from outside the enumeration falls through to "?".
 */
#include "engine/services/ConsentService.h"


namespace engine {

const char* DebugGeographyName(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Disabled: return "Disabled";
        case DebugGeography::EEA: return "EEA";
        case DebugGeography::NotEEA: return "NotEEA";
        case DebugGeography::RegulatedUSState: return "RegulatedUSState";
        case DebugGeography::Other: return "Other";
    }
    return "?";
}

}  // namespace engine
