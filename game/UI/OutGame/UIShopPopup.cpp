/*
 * Registers the shop popup and its close button; the tiles inside run their own purchases.
 */
#include "game/UI/OutGame/UIShopPopup.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(UIShopPopup, "UIShopPopup") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mButton_Close", &UIShopPopup::mButton_Close);
}

}  // namespace game
