// Texts in the player's language.
#include <stdexcept>

#include "game/BLogger.h"
#include "game/Manager/DataManager.h"
#include "game/Utils/Utils.h"

namespace game {

std::string Utils::ToLocalization(const std::string& inLocalizeKey) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data || !data->Localization()) return {};
    return data->Localization()->Localize(inLocalizeKey);
}

std::string Utils::ToLocalization(const std::string& inLocalizeKey, const std::vector<std::string>& inObjects) {
    std::string text = ToLocalization(inLocalizeKey);
    if (text.empty()) return {};
    return BLogger::FormatComposite(text, inObjects);
}

std::string Utils::ToLocalize(const std::string& inStringKey) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data || !data->Localization()) throw std::logic_error("the text table is not loaded");
    return data->Localization()->Localize(inStringKey);
}

}  // namespace game
