#pragma once
// The pieces the stand-ins' own overlays (the advertisement view, the notice card) build their
// documents from: a rect and a centred label that takes no touches.
#include <nlohmann/json.hpp>

namespace engine::overlay {

using Json = nlohmann::json;

inline Json Rect(Json anchorMin, Json anchorMax, Json pivot, Json pos, Json size) {
    return Json{{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot},
                {"anchoredPosition", pos}, {"sizeDelta", size}};
}

inline Json Label(const char* name, Json rect, const char* text, int size, const char* color, bool bold = true) {
    return Json{{"name", name}, {"rect", rect},
                {"components", Json::array({Json{{"type", "Text"}, {"text", text}, {"fontSize", size},
                                                 {"color", color}, {"alignment", "MiddleCenter"},
                                                 {"raycastTarget", false}, {"bold", bold}}})}};
}

}  // namespace engine::overlay
