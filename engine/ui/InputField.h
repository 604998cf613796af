#pragma once
// A one-line text input. onValueChanged fires whenever the text changes, typed or set from
// code (SetText), only when it differs; onEndEdit fires when editing ends. A tap focuses the
// field; the host types into the focused field (TypeText, Backspace) and ends with EndEdit.
// `textComponent` (a child path) is the Text that shows the value; `characterLimit` 0 means none.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class InputField : public Component, public PointerClickReceiver {
public:
    bool interactable = true;
    int characterLimit = 0;
    std::string textComponentPath;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void TypeText(const std::string& typed);
    void Backspace();
    void EndEdit();
    // The field that has the keyboard (null when none).
    static InputField* Focused();

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    std::string Limit(const std::string& s) const;
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
