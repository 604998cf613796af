/*
 * Binds four JSON settings to a placement type T, so the ENGINE_COMPONENT block of a placement
 * kind can register them with a single call.
 */
#pragma once
// The scene settings every placement reads: "AdName", "IsSkipIfNoAd", "AD_ID_AOS",
// "AD_ID_IOS".
#include "engine/core/Registry.h"
#include "game/Ads/BaseAdController.h"

namespace game {

template <class T>
void RegisterAdControllerFields(engine::TypeRegistrar<T>& r) {
    r.Custom("AdName", [](T& c, const nlohmann::json& j, engine::FieldContext*) { c.AdName = j.get<std::string>(); });
    r.Custom("AD_ID_AOS", [](T& c, const nlohmann::json& j, engine::FieldContext*) { c.AD_ID_AOS = j.get<std::string>(); });
    r.Custom("AD_ID_IOS", [](T& c, const nlohmann::json& j, engine::FieldContext*) { c.AD_ID_IOS = j.get<std::string>(); });
    // Goes through the setter because the flag behind it is private to BaseAdController.
    r.Custom("IsSkipIfNoAd", [](T& c, const nlohmann::json& j, engine::FieldContext*) { c.SetIsSkipIfNoAd(j.get<bool>()); });
}

}  // namespace game
