#pragma once
// What the local ad stand-in puts on screen, drawn through the engine's UI on a canvas above
// every other: a full-screen "Advertisement" card with a countdown and, once it has run out, a
// close button ("Advertisement/Button_Close"); and a strip at the bottom of the screen for each
// visible banner ("AdBanner"). It is made on first use and survives scene loads.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/LocalAdService.h"

namespace engine {

class GameObject;
class Text;
class Button;

class AdViewOverlay {
public:
    ~AdViewOverlay();
    // Shows what `view` and `bannerVisible` say; `onClose` runs when the player taps the close
    // button.
    void Sync(const std::optional<AdPlaceholder>& view, bool bannerVisible, int bannerHeightPixels,
              std::function<void()> onClose);

private:
    void Build();
    Ref<GameObject> root_;
    Ref<GameObject> card_;
    Ref<GameObject> banner_;
    Ref<Text> countdown_;
    Ref<GameObject> close_;
    Ref<Button> closeButton_;
    std::function<void()> onClose_;
    bool built_ = false;
};

}  // namespace engine
