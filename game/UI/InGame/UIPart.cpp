/*
 * Puts the sprite it is given into the part's image, and does nothing when no image is bound.
 */
#include "game/UI/InGame/UIPart.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace game {

void UIPart::SetData(const UIPartData& inData) {
    if (auto* img = mImage_Part.Get()) img->SetSprite(inData.PartSprite);
}

ENGINE_COMPONENT(UIPart, "UIPart") { engine::BindChild(r, "mImage_Part", &UIPart::mImage_Part); }

}  // namespace game
