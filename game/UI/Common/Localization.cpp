/*
 * Looks up the text for localizationKey and writes it into the Text component beside it, at
 * creation or on request.
 */
#include "game/UI/Common/Localization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/Utils/Utils.h"

namespace game {

void Localization::OnCreate() {
    // Must come before Localize, which returns early without a target.
    targetText = engine::Ref<engine::Text>(Owner().GetComponent<engine::Text>());
    if (isLocalizeOnCreate) Localize();
}

void Localization::Localize() {
    if (localizationKey.empty() || !targetText) return;
    std::string text = Utils::ToLocalization(localizationKey);
    if (!text.empty()) targetText->SetText(text);
}

void Localization::Localize(const std::string& key) {
    // The key is kept even when no text is found for it.
    localizationKey = key;
    Localize();
}

ENGINE_COMPONENT(Localization, "Localization") {
    r.Field("isLocalizeOnCreate", &Localization::isLocalizeOnCreate);
    r.Field("localizationKey", &Localization::localizationKey);
}

}  // namespace game
