#pragma once
// A small card over every screen that closes by itself after a few seconds of unscaled time:
// the word a desktop stand-in gives the player where a phone would show its own sheet (the
// store review's "Thank you" card; a web page's address when no browser could be started).
// It is drawn through the engine's UI on a canvas above the game's screens (below the ad
// view's), takes no pointer, is made on first use and survives scene loads. Objects:
// "NoticeOverlay/Notice" with "Card/Text_Title" and "Card/Text_Body". A newer notice replaces
// the one on screen.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Text;

class NoticeOverlay : public EngineModule {
public:
    ~NoticeOverlay() override;
    static NoticeOverlay& Get();

    void Show(std::string title, std::string body, double seconds);
    bool Showing() const { return showing_; }
    const std::string& Title() const { return title_; }
    const std::string& Body() const { return body_; }

    void OnUpdate() override;

private:
    void Build();
    void Apply();
    Ref<GameObject> root_;
    Ref<GameObject> card_;
    Ref<Text> titleText_;
    Ref<Text> bodyText_;
    std::string title_, body_;
    double closesAt_ = 0;
    bool showing_ = false;
};

}  // namespace engine
