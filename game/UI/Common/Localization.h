#pragma once
// Puts a localised text into the UI text on its own object when it is created.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class Localization : public engine::Component {
public:
    bool isLocalizeOnCreate = true;
    std::string localizationKey;
    engine::Ref<engine::Text> targetText;

    // Only with a key and a text: a found text replaces the text; otherwise the text stays.
    void Localize();
    void Localize(const std::string& key);
    void SetLocalizeKey(const std::string& key) { localizationKey = key; }

protected:
    void OnCreate() override;
};

}  // namespace game
