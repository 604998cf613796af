#pragma once
// One part icon of the goal widget.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/UI/UIBase.h"

namespace engine {
class Image;
}

namespace game {

struct UIPartData {
    std::shared_ptr<const engine::Sprite> PartSprite;
};

class UIPart : public UIBase {
public:
    engine::Ref<engine::Image> mImage_Part;  // "Image_Part"
    void SetData(const UIPartData& inData);
};

}  // namespace game
