#pragma once
// Small widgets the screens carry: one child of several shown, a panel fitted to the safe area,
// the canvas scaling axis chosen by the screen's aspect, an open/close element, links inside a
// text, animation events relayed to bound operations, and the toast screen with its two pages.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/UIBase.h"

namespace game {

class Switcher : public engine::Component {
public:
    int mWidgetIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> mChildObjects;

    // Child i is active exactly when i equals the index; an index out of range hides them all.
    void SetWidgetIndex(int inIndex);
    void SetAllActive(bool inIsActive);

protected:
    void OnCreate() override;
    void OnStart() override { SetWidgetIndex(mWidgetIndex); }
};

class SafeCanvasArea : public engine::Component {
public:
    engine::Ref<engine::RectTransform> TargetPanel;
    bool ApplyBottom = false;

    void ApplySafeArea();
    // Anchors (min x, min y, max x, max y) of the device's safe area on the screen.
    static glm::vec4 SafeAreaAnchor(bool isApplyBottom);
    static glm::vec2 SafeScreenSize();

protected:
    void OnCreate() override { ApplySafeArea(); }
};

class DynamicCanvasMatch : public engine::Component {
public:
    static constexpr float standardHeightMatchAspect = 0.5625f;

protected:
    void OnCreate() override;
};

class UISwitchable : public UIBase {
public:
    enum class EUIState { OPENING = 0, OPEN = 1, CLOSE = 2 };
    EUIState State = EUIState::CLOSE;
    virtual void Open();
    virtual void Close();
};

class UITextHyperLink : public engine::Component, public engine::PointerClickReceiver {
public:
    engine::Ref<engine::Text> text;
    void OnPointerClick(const engine::PointerEvent& e) override;

protected:
    void OnCreate() override;
};

class AnimationEvent : public engine::Component {
public:
    std::vector<std::vector<engine::BoundCall>> NotifyEventList;
    // Runs every bound call of entry `inIndex`; an index outside the list throws.
    void Notify(int inIndex);
};

class UITitleToastMessage : public UIBase {
public:
    engine::Ref<engine::Text> mText_Title;
    void SetText(const std::string& title);
};

class UIDetailToastMessage : public UIBase {
public:
    engine::Ref<engine::Text> mText_Title;
    engine::Ref<engine::Text> mText_Desc;
    void SetText(const std::string& title, const std::string& desc);
};

class UIToastMessage : public ManagedUIBase {
public:
    engine::Ref<Switcher> mContentSwitcher;
    engine::Ref<engine::Button> mButton_BG;
    engine::Ref<engine::GameObject> mGO_BG;
    engine::Ref<UITitleToastMessage> mTitleToastMessage;
    engine::Ref<UIDetailToastMessage> mDetailToastMessage;
    std::function<void()> mCloseEvent;

    void SetText(const std::string& title, const std::string& desc, bool hasBackground, std::function<void()> inEndEvent);
    void SetText(const std::string& title, bool hasBackground, std::function<void()> inEndEvent);
    // A timed toast closes by itself and cannot be closed by a click meanwhile.
    void SetTimer(float inDurationTime);
    void OnClick_BG() { Close(); }
    void OnClose() override;
    bool HasTimer() const { return timer_.has_value(); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Task<> CloseTimer(float inDurationTime, engine::CancellationToken token);
    std::optional<engine::CancellationTokenSource> timer_;
};

}  // namespace game
