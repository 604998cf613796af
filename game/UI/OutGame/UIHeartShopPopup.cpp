/*
 * Registers the heart shop popup with its base class and its one bound child, the close button.
 */
#include "game/UI/OutGame/UIHeartShopPopup.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(UIHeartShopPopup, "UIHeartShopPopup") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mButton_Close", &UIHeartShopPopup::mButton_Close);
}

}  // namespace game
