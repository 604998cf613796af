#include "game/LOG.h"

#include "engine/services/Services.h"
#include "game/Constants.h"

namespace game {
namespace {
engine::AnalyticsService& Analytics() { return engine::Services::Get().Analytics(); }
}  // namespace

void LOG::Initialize() {
    Analytics().SetAnalyticsCollectionEnabled(true);
    Analytics().SetUserProperty("buildEnv", BuildEnv);
}

void LOG::SendLog(const std::string& logName,
                  const std::optional<std::vector<engine::AnalyticsParameter>>& parameters) {
    if (parameters)
        Analytics().LogEvent(logName, *parameters);
    else
        Analytics().LogEvent(logName);
}

void LOG::SendAgreeTermsOfServiceLog() { SendLog(AGREE_TERMS_OF_SERVICE_LOG, std::nullopt); }

void LOG::SetUserPropertyForRemoveAd(bool inHasRemoveAd) {
    Analytics().SetUserProperty("HasRemoveAd", inHasRemoveAd ? "HasRemove" : "None");
}

const char* LOG::ItemPropertyName(int inItemID) {
    switch (inItemID) {
        case ItemName::HEART: return "currentHeart";
        case ItemName::GOLD: return "currentGold";
        case ItemName::ITEM_FLIPPER: return "currentFlipper";
        case ItemName::ITEM_TIMER: return "currentTimer";
        case ItemName::ITEM_DISHCOVER: return "currentDishcover";
        default: return nullptr;
    }
}

void LOG::SetUserPropertyForItem(int inItemID, int inCount) {
    if (const char* name = ItemPropertyName(inItemID)) Analytics().SetUserProperty(name, std::to_string(inCount));
}

}  // namespace game
