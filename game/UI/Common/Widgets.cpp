/*
 * Holds the small UI pieces that screens share: child switching, safe-area and scaling adjustment,
 * clickable links, animation callbacks and toasts. Most work alone, but a toast combines several:
 * it picks its title or detail layout through a Switcher and fills the matching message component.
 * A toast is filled with SetText and may then get a SetTimer; a timer that runs out leads to
 * Close, and OnClose runs the end callback.
 */
#include "game/UI/Common/Widgets.h"

#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Constants.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/GameManager.h"

namespace game {

// ---- Switcher ----
void Switcher::OnCreate() {
    // The direct children are recorded once, here; children added later are not switched. Their
    // order is the index that SetWidgetIndex takes.
    mChildObjects.clear();
    for (engine::Transform* child : GetTransform().Children())
        mChildObjects.emplace_back(&child->Owner());
}

// An index that matches no child, such as -1, hides them all.
void Switcher::SetWidgetIndex(int inIndex) {
    mWidgetIndex = inIndex;
    for (std::size_t i = 0; i < mChildObjects.size(); ++i)
        if (engine::GameObject* o = mChildObjects[i].Get()) o->SetActive(static_cast<int>(i) == inIndex);
}

// Leaves mWidgetIndex as it was, so after this call the index need not describe what is visible.
void Switcher::SetAllActive(bool inIsActive) {
    for (auto& o : mChildObjects)
        if (o) o->SetActive(inIsActive);
}

// ---- SafeCanvasArea ----
glm::vec4 SafeCanvasArea::SafeAreaAnchor(bool isApplyBottom) {
    engine::Platform& p = engine::Engine::Current().GetPlatform();
    engine::ScreenRect safe = p.SafeArea();
    float w = static_cast<float>(p.ScreenWidth()), h = static_cast<float>(p.ScreenHeight());
    // Without a usable screen size the anchors span the full parent, which also avoids dividing by
    // zero.
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    // The result is (left, bottom, right, top) as fractions of the screen. On a 1000 x 2000 screen
    // with a safe area at y 100, 1000 wide and 1800 high, it is (0, 0.05, 1, 0.95); without
    // isApplyBottom the second value is 0 and the panel reaches the bottom edge.
    return {safe.x / w, isApplyBottom ? safe.y / h : 0.0f, (safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

glm::vec2 SafeCanvasArea::SafeScreenSize() {
    engine::Platform& p = engine::Engine::Current().GetPlatform();
    glm::vec4 a = SafeAreaAnchor(false);
    // z and w are the far edges, so the size is measured from the screen's origin and includes a
    // left or bottom inset.
    return {a.z * static_cast<float>(p.ScreenWidth()), a.w * static_cast<float>(p.ScreenHeight())};
}

void SafeCanvasArea::ApplySafeArea() {
    if (!TargetPanel) return;
    // With no offset and no extra size, the panel's rectangle is exactly what the anchors span.
    TargetPanel->SetAnchoredPosition({0, 0});
    TargetPanel->SetSizeDelta({0, 0});
    glm::vec4 a = SafeAreaAnchor(ApplyBottom);
    TargetPanel->SetAnchors({a.x, a.y}, {a.z, a.w});
}

// ---- DynamicCanvasMatch ----
void DynamicCanvasMatch::OnCreate() {
    engine::Platform& p = engine::Engine::Current().GetPlatform();
    auto* scaler = Owner().GetComponent<engine::CanvasScaler>();
    if (!scaler || p.ScreenHeight() <= 0) return;
    float aspect = static_cast<float>(p.ScreenWidth()) / static_cast<float>(p.ScreenHeight());
    // With match 1 the scaler follows the height, with 0 the width. The comparison is strict, so
    // an aspect equal to the limit follows the width.
    scaler->SetMatchWidthOrHeight(aspect > standardHeightMatchAspect ? 1.0f : 0.0f);
}

// ---- UISwitchable ----
void UISwitchable::Open() {
    // The state is set before the object is activated, so code run by the activation already reads
    // OPEN.
    State = EUIState::OPEN;
    Owner().SetActive(true);
}

void UISwitchable::Close() {
    // A repeated Close does nothing, and neither does one on a widget whose state is not OPEN.
    if (State != EUIState::OPEN) return;
    State = EUIState::CLOSE;
    Owner().SetActive(false);
}

// ---- UITextHyperLink ----
void UITextHyperLink::OnCreate() { text = engine::Ref<engine::Text>(Owner().GetComponent<engine::Text>()); }

void UITextHyperLink::OnPointerClick(const engine::PointerEvent& e) {
    if (!text) return;
    // The links are hit-tested through the UI camera, the camera the screens' canvas renders
    // through; a canvas drawn as an overlay has no camera to go through.
    const engine::Camera* camera = nullptr;
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    bool throughCamera = canvas && canvas->RootCanvas()->renderMode != engine::RenderMode::ScreenSpaceOverlay;
    if (GameManager* gm = throughCamera ? GameManager::TryGetInstance() : nullptr)
        if (CameraController* cc = gm->CameraController()) {
            // find is used here so that a missing UI camera leaves the pointer null instead of
            // throwing.
            auto it = cc->CameraDic().find(ECamera::UI);
            if (it != cc->CameraDic().end()) camera = it->second.Get();
        }
    int index = text->FindIntersectingLink(e.position, camera);
    // -1 means that the click hit no link.
    if (index == -1) return;
    std::string id = text->LinkId(index);
    engine::Platform& p = engine::Engine::Current().GetPlatform();
    // These ids must match the link ids in the text; a link with another id does nothing.
    if (id == "id_1") p.OpenURL(std::string(URL::TERM_OF_SERVICE));
    else if (id == "id_2") p.OpenURL(std::string(URL::PRIVACY_POLICY));
}

// ---- AnimationEvent ----
void AnimationEvent::Notify(int inIndex) {
    // A list of two entries accepts 0 and 1; anything else throws instead of being ignored.
    if (inIndex < 0 || inIndex >= static_cast<int>(NotifyEventList.size()))
        throw std::out_of_range("inIndex");
    for (const engine::BoundCall& call : NotifyEventList[static_cast<std::size_t>(inIndex)])
        engine::InvokeBoundCall(Owner(), call);
}

// ---- toasts ----
void UITitleToastMessage::SetText(const std::string& title) {
    if (mText_Title) mText_Title->SetText(title);
}

void UIDetailToastMessage::SetText(const std::string& title, const std::string& desc) {
    if (mText_Title) mText_Title->SetText(title);
    if (mText_Desc) mText_Desc->SetText(desc);
}

void UIToastMessage::OnCreate() {
    BindClick(mButton_BG, &UIToastMessage::OnClick_BG);
}

void UIToastMessage::SetText(const std::string& title, const std::string& desc, bool hasBackground,
                             std::function<void()> inEndEvent) {
    // Child 1 of the switcher must be the detail layout and child 0 the title layout, as the two
    // overloads rely on that order.
    if (mContentSwitcher) mContentSwitcher->SetWidgetIndex(1);
    if (mDetailToastMessage) mDetailToastMessage->SetText(title, desc);
    if (mGO_BG) mGO_BG->SetActive(hasBackground);
    // Undoes the lock that SetTimer put on the button when the toast was last shown with a timer.
    if (mButton_BG) mButton_BG->interactable = true;
    // An end callback still stored from an earlier text is replaced without being called.
    mCloseEvent = std::move(inEndEvent);
}

void UIToastMessage::SetText(const std::string& title, bool hasBackground, std::function<void()> inEndEvent) {
    if (mContentSwitcher) mContentSwitcher->SetWidgetIndex(0);
    if (mTitleToastMessage) mTitleToastMessage->SetText(title);
    if (mGO_BG) mGO_BG->SetActive(hasBackground);
    if (mButton_BG) mButton_BG->interactable = true;
    mCloseEvent = std::move(inEndEvent);
}

// Call this after SetText, which makes the background button clickable again; a timed toast is
// meant to ignore taps there.
void UIToastMessage::SetTimer(float inDurationTime) {
    // The earlier countdown has to be cancelled first, or it would close the toast at its old
    // time.
    if (timer_) timer_->Cancel();
    timer_.emplace();
    CloseTimer(inDurationTime, timer_->Token()).Forget();
    if (mButton_BG) mButton_BG->interactable = false;
}

engine::Task<> UIToastMessage::CloseTimer(float inDurationTime, engine::CancellationToken token) {
    // Cancelling the token makes this wait throw, so the lines below are skipped. The delay runs
    // on scaled time, so a paused time scale also holds the toast open.
    co_await engine::DelaySeconds(inDurationTime, engine::DelayType::Scaled, engine::Timing::Update, token);
    // Dropped before Close so that OnClose finds no timer and does not cancel the routine that is
    // calling it.
    timer_.reset();
    Close();
}

void UIToastMessage::OnClose() {
    if (timer_) {
        timer_->Cancel();
        timer_.reset();
    }
    if (mCloseEvent) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // closes the toast again does not run twice.
        auto closeEvent = std::move(mCloseEvent);
        mCloseEvent = nullptr;
        closeEvent();
    }
    mCloseEvent = nullptr;
}

void UIToastMessage::OnDisable() {
    // The close routine stops with its object.
    if (timer_) {
        // Unlike OnClose, this leaves the end callback stored and does not call it.
        timer_->Cancel();
        timer_.reset();
    }
}

ENGINE_COMPONENT(Switcher, "Switcher") { r.Field("mWidgetIndex", &Switcher::mWidgetIndex); }
ENGINE_COMPONENT(SafeCanvasArea, "SafeCanvasArea") {
    engine::RefField(r, "TargetPanel", &SafeCanvasArea::TargetPanel);
    r.Field("ApplyBottom", &SafeCanvasArea::ApplyBottom);
}
ENGINE_COMPONENT(DynamicCanvasMatch, "DynamicCanvasMatch") {}
ENGINE_COMPONENT(UISwitchable, "UISwitchable") {
    r.Method("Open", &UISwitchable::Open);
    r.Method("Close", &UISwitchable::Close);
}
ENGINE_COMPONENT(UITextHyperLink, "UITextHyperLink") {}
ENGINE_COMPONENT(AnimationEvent, "AnimationEvent") {
    r.Custom("NotifyEventList", [](AnimationEvent& a, const nlohmann::json& j, engine::FieldContext*) {
        // Clearing first makes a repeated read replace the lists instead of adding to them. Each
        // inner list takes the next index, which is the number that Notify expects.
        a.NotifyEventList.clear();
        for (const auto& list : j) a.NotifyEventList.push_back(engine::ReadBoundCalls(list));
    });
    r.Method("Notify", &AnimationEvent::Notify);
}
ENGINE_COMPONENT(UITitleToastMessage, "UITitleToastMessage") {
    engine::BindChild(r, "mText_Title", &UITitleToastMessage::mText_Title);
}
ENGINE_COMPONENT(UIDetailToastMessage, "UIDetailToastMessage") {
    engine::BindChild(r, "mText_Title", &UIDetailToastMessage::mText_Title);
    engine::BindChild(r, "mText_Desc", &UIDetailToastMessage::mText_Desc);
}
ENGINE_COMPONENT(UIToastMessage, "UIToastMessage") {
    r.Base<ManagedUIBase>();
    engine::RefField(r, "mContentSwitcher", &UIToastMessage::mContentSwitcher);
    engine::BindChild(r, "mButton_BG", &UIToastMessage::mButton_BG);
    engine::BindChild(r, "mGO_BG", &UIToastMessage::mGO_BG);
    engine::RefField(r, "mTitleToastMessage", &UIToastMessage::mTitleToastMessage);
    engine::RefField(r, "mDetailToastMessage", &UIToastMessage::mDetailToastMessage);
    r.Method("OnClick_BG", &UIToastMessage::OnClick_BG);
}

}  // namespace game
