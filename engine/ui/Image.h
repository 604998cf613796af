#pragma once
// A sprite (or, without a sprite, a plain rectangle of its colour, as a panel or a dim) drawn
// over its rectangle. `hideWithoutSprite` makes an image with no sprite draw nothing, for icons
// whose sprite may be missing. Filled images draw only `fillAmount` of themselves.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values per method:
//   Horizontal  0 left, 1 right           Vertical   0 bottom, 1 top
//   Radial90    0 bottom left, 1 top left, 2 top right, 3 bottom right (the fan's corner)
//   Radial180   0 bottom, 1 left, 2 top, 3 right (the edge the fan stands on)
//   Radial360   0 bottom, 1 right, 2 top, 3 left (where the sweep starts)

class Image : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool hideWithoutSprite = false;

    std::shared_ptr<const Sprite> GetSprite() const;
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // "Atlas/SpriteName" from a template, resolved through the sprite resolver when first drawn.
    const std::string& SpriteAddress() const { return spriteAddress_; }
    void SetSpriteAddress(std::string address);
    using SpriteResolver = std::function<std::shared_ptr<const Sprite>(const std::string& atlas, const std::string& name)>;
    // Set by the asset store; without one addresses stay unresolved (the image draws as spriteless).
    static void SetSpriteResolver(SpriteResolver resolver);

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Populate(std::vector<UiDrawItem>& out) const override;
    float PreferredSize(int axis) const override;

private:
    mutable std::shared_ptr<const Sprite> sprite_;
    std::string spriteAddress_;
    mutable bool resolveTried_ = false;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
