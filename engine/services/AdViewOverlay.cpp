/*
 * Shows placeholder ads as ordinary UI objects built from a JSON document. Sync receives the
 * wanted state and runs Build the first time there is something to show; later calls switch the
 * existing objects on and off and update their texts. Build finds the objects by name, so the
 * names in the document and in the lookups have to change together. A tap on the close button
 * reaches the callback stored by the latest Sync.
 */
#include "engine/services/AdViewOverlay.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/OverlayJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
using Json = nlohmann::json;
using overlay::Label;
using overlay::Rect;

// The anchors are opposite corners and the size is zero, so the object stretches over its whole
// parent.
Json Full() { return Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0}); }

// Banner, card and close button all start inactive; nothing shows until Sync switches it on, so a
// fresh build cannot flash an ad.
Json OverlayDocument() {
    Json closeButton = {
        {"name", "Button_Close"},
        {"active", false},
        {"rect", Rect({0.5, 0}, {0.5, 0}, {0.5, 0}, {0, 160}, {420, 150})},
        {"components", Json::array({Json{{"type", "Image"}, {"color", "#F2F2F2FF"}, {"raycastTarget", true}},
                                    Json{{"type", "Button"}}})},
        {"children", Json::array({Label("Text", Full(), "Close  X", 56, "#202124FF")})}};
    Json card = {
        {"name", "Advertisement"},
        {"active", false},
        {"rect", Full()},
        {"components", Json::array({Json{{"type", "Image"}, {"color", "#202124F2"}, {"raycastTarget", true}}})},
        {"children",
         Json::array({
             Json{{"name", "Card"},
                  {"rect", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 80}, {860, 860})},
                  {"components", Json::array({Json{{"type", "Image"}, {"color", "#FFFFFFFF"}, {"raycastTarget", true}}})},
                  {"children", Json::array({
                                   Label("Text_Title", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 120}, {800, 160}),
                                         "Advertisement", 88, "#202124FF"),
                                   Label("Text_Kind", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, -20}, {800, 90}),
                                         "", 44, "#5F6368FF", false),
                               })}},
             Label("Text_Countdown", Rect({0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -80}, {900, 110}), "", 56, "#FFFFFFFF"),
             closeButton,
         })}};
    Json banner = {
        {"name", "AdBanner"},
        {"active", false},
        {"rect", Rect({0, 0}, {1, 0}, {0.5, 0}, {0, 0}, {0, 169})},
        {"components", Json::array({Json{{"type", "Image"}, {"color", "#F1F3F4FF"}, {"raycastTarget", true}}})},
        {"children", Json::array({Label("Text", Full(), "Advertisement", 48, "#3C4043FF"),
                                  Json{{"name", "Edge"},
                                       {"rect", Rect({0, 1}, {1, 1}, {0.5, 1}, {0, 0}, {0, 4})},
                                       {"components", Json::array({Json{{"type", "Image"}, {"color", "#9AA0A6FF"},
                                                                        {"raycastTarget", false}}})}}})}};
    return Json{{"name", "AdViewOverlay"},
                {"layer", "UI"},
                {"rect", Full()},
                {"components", Json::array({Json{{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"},
                                                 {"sortingOrder", 30000}},
                                            Json{{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"},
                                                 {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0}}})},
                {"children", Json::array({banner, card})}};
}

// Searches direct children only and returns the first match. A null parent gives null, so lookups
// can be nested without a test between them.
GameObject* Child(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    for (Transform* t : parent->GetTransform().Children())
        if (t->Owner().Name() == name) return &t->Owner();
    return nullptr;
}
}  // namespace

AdViewOverlay::~AdViewOverlay() {
    Engine* e = Engine::TryCurrent();
    // DontDestroyOnLoad keeps the root across scene changes, so it has to be removed here. With no
    // engine, or one that is shutting down, it is left alone.
    if (e && !e->IsShuttingDown())
        if (GameObject* root = root_.Get()) Destroy(root);
}

void AdViewOverlay::Build() {
    built_ = true;
    try {
        auto t = Template::FromJson(OverlayDocument(), "ad view overlay");
        GameObject* root = Instantiate(t);
        DontDestroyOnLoad(root);
        root_ = root;
        banner_ = Child(root, "AdBanner");
        card_ = Child(root, "Advertisement");
        // A child that is not found leaves its reference empty, and Sync then skips that part
        // instead of failing.
        if (GameObject* c = Child(card_.Get(), "Text_Countdown")) countdown_ = c->GetComponent<Text>();
        close_ = Child(card_.Get(), "Button_Close");
        if (GameObject* c = close_.Get()) {
            closeButton_ = c->GetComponent<Button>();
            if (Button* b = closeButton_.Get())
                b->onClick.Subscribe([this] {
                    // onClose_ is read at the moment of the tap, so Sync can replace the callback
                    // without subscribing again.
                    if (onClose_) onClose_();
                });
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("ad view overlay: ") + e.what());
    }
}

void AdViewOverlay::Sync(const std::optional<AdPlaceholder>& view, bool bannerVisible, int,
                         std::function<void()> onClose) {
    // Without an ad no UI is ever made. Once built, a call with nothing to show has to go on,
    // because it is the one that hides the banner and the card.
    if (!view && !bannerVisible && !built_) return;
    Engine* e = Engine::TryCurrent();
    if (!e || e->IsShuttingDown()) return;
    // root_ is still empty if the last build threw before setting it; the build is then tried
    // again on this call.
    if (!built_ || !root_) Build();
    onClose_ = std::move(onClose);
    // SetActive is called only on a change, as Sync may be called repeatedly with the same state.
    if (GameObject* b = banner_.Get(); b && b->ActiveSelf() != bannerVisible) b->SetActive(bannerVisible);
    GameObject* card = card_.Get();
    if (!card) return;
    bool show = view.has_value();
    if (card->ActiveSelf() != show) card->SetActive(show);
    if (!show) return;
    if (GameObject* kind = Child(Child(card, "Card"), "Text_Kind"))
        if (Text* t = kind->GetComponent<Text>()) t->SetText(AdFormatName(view->format));
    // Rounds up, so 4.2 seconds left reads 5 and the count reaches 0 only when the time is over.
    // The small subtraction keeps a floating-point remainder such as 5.0000001 from showing as 6.
    int secs = static_cast<int>(std::ceil(view->remainingSeconds - 1e-6));
    // Every format but the interstitial counts as rewarded here, which selects the wording; an
    // interstitial's text goes blank at zero.
    bool rewarded = view->format != AdFormat::Interstitial;
    if (Text* t = countdown_.Get()) {
        if (secs > 0)
            t->SetText(std::string(rewarded ? "Reward in " : "Close in ") + std::to_string(secs));
        else
            t->SetText(rewarded ? "Reward earned" : "");
    }
    // The button follows closable and not the countdown, so the caller decides when the ad can be
    // closed.
    if (GameObject* c = close_.Get(); c && c->ActiveSelf() != view->closable) c->SetActive(view->closable);
}

}  // namespace engine
