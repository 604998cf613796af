/*
 * Shows one timed card with a title and a body. Show stores the text and the closing time, Apply
 * brings the UI objects into line with that state, building them when first needed, and OnUpdate
 * hides the card when its time is up. The state lives in the module, not in the objects, so
 * Showing and Title answer even if the UI could not be built.
 */
#include "engine/services/NoticeOverlay.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/OverlayJson.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
using Json = nlohmann::json;
using overlay::Label;
using overlay::Rect;

// On a 1080-wide reference screen: a dark card across the lower middle, a bold line and a
// smaller one under it.
Json OverlayDocument() {
    // 940 wide and centred, the card leaves 70 units free on each side of the 1080 reference
    // width.
    Json card = {
        {"name", "Card"},
        {"rect", Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {940, 330})},
        {"components", Json::array({Json{{"type", "Image"}, {"color", "#202124FF"}, {"raycastTarget", false}}})},
        {"children", Json::array({
                         Label("Text_Title", Rect({0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -40}, {880, 90}), "", 48, "#FFFFFFFF", true),
                         Label("Text_Body", Rect({0.5, 0}, {0.5, 0}, {0.5, 0}, {0, 40}, {880, 160}), "", 40, "#DADCE0FF", false),
                     })}};
    // Stretched along the bottom edge with its pivot at the bottom, the strip runs from 560 to 890
    // units up. It starts inactive, so nothing is seen before Apply has set the text.
    Json notice = {{"name", "Notice"},
                   {"active", false},
                   {"rect", Rect({0, 0}, {1, 0}, {0.5, 0}, {0, 560}, {0, 330})},
                   {"children", Json::array({card})}};
    return Json{{"name", "NoticeOverlay"},
                {"layer", "UI"},
                {"rect", Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0})},
                {"components", Json::array({Json{{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"},
                                                 {"sortingOrder", 29000}},
                                            Json{{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"},
                                                 {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0}}})},
                {"children", Json::array({notice})}};
}

// Searches direct children only. A null parent gives null, so lookups can be chained and a missing
// part simply leaves its reference unset.
GameObject* Child(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    for (Transform* t : parent->GetTransform().Children())
        if (t->Owner().Name() == name) return &t->Owner();
    return nullptr;
}

double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetTime().UnscaledTime() : 0.0;
}
}  // namespace

NoticeOverlay& NoticeOverlay::Get() { return Engine::Current().Module<NoticeOverlay>(); }

NoticeOverlay::~NoticeOverlay() {
    Engine* e = Engine::TryCurrent();
    // DontDestroyOnLoad keeps the root past scene changes, so it is destroyed here, except during
    // engine shutdown, when it is left alone.
    if (e && !e->IsShuttingDown())
        if (GameObject* root = root_.Get()) Destroy(root);
}

void NoticeOverlay::Build() {
    try {
        auto t = Template::FromJson(OverlayDocument(), "notice overlay");
        GameObject* root = Instantiate(t);
        DontDestroyOnLoad(root);
        root_ = root;
        card_ = Child(root, "Notice");
        GameObject* card = Child(card_.Get(), "Card");
        if (GameObject* c = Child(card, "Text_Title")) titleText_ = c->GetComponent<Text>();
        if (GameObject* c = Child(card, "Text_Body")) bodyText_ = c->GetComponent<Text>();
    } catch (const std::exception& e) {
        // A failed build is logged and does not reach the caller of Show; while root_ is unset,
        // the next Show tries again.
        Log::Error(std::string("notice overlay: ") + e.what());
    }
}

void NoticeOverlay::Show(std::string title, std::string body, double seconds) {
    title_ = std::move(title);
    body_ = std::move(body);
    // A newer notice restarts the clock: shown at 10 for 2.5 seconds, it closes on the first
    // update at 12.5 or later, whatever the older one had left.
    closesAt_ = Now() + seconds;
    showing_ = true;
    Apply();
}

void NoticeOverlay::Apply() {
    Engine* e = Engine::TryCurrent();
    if (!e || e->IsShuttingDown()) return;
    // Hiding never builds the objects; only a card that must be seen does.
    if (showing_ && !root_) Build();
    GameObject* card = card_.Get();
    if (!card) return;
    if (showing_) {
        if (Text* t = titleText_.Get()) t->SetText(title_);
        if (Text* t = bodyText_.Get()) t->SetText(body_);
    }
    if (card->ActiveSelf() != showing_) card->SetActive(showing_);
}

void NoticeOverlay::OnUpdate() {
    if (!showing_ || Now() < closesAt_) return;
    showing_ = false;
    Apply();
}

}  // namespace engine
