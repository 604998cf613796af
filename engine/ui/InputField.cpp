/*
 * Holds the text value and lets one field per engine have the keyboard. Typing and Backspace go
 * through SetText, which limits, shows and announces the new value. ActivateInputField and EndEdit
 * keep focused_ and the engine-wide reference in step, so focus should change only through them.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRefs.h"

namespace engine {
namespace {
// The focused field of the running engine.
struct FocusModule : EngineModule {
    Ref<InputField> focused;
};
FocusModule* Focus() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Module<FocusModule>() : nullptr;
}
}  // namespace

std::string InputField::Limit(const std::string& s) const {
    if (characterLimit <= 0) return s;
    std::u32string cps = DecodeUtf8(s);
    if (static_cast<int>(cps.size()) <= characterLimit) return s;
    // Cut at a code point boundary.
    std::size_t bytes = 0;
    int count = 0;
    while (bytes < s.size() && count < characterLimit) {
        unsigned char c = static_cast<unsigned char>(s[bytes]);
        // The lead byte tells the length of the code point; a stray byte counts as one, so the
        // loop always advances. With a limit of 2, a 1-byte and a 2-byte character keep 3 bytes.
        bytes += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        ++count;
    }
    // A sequence broken off at the end can push the count past the string, hence the min.
    return s.substr(0, std::min(bytes, s.size()));
}

void InputField::ShowText() {
    if (textComponentPath.empty()) return;
    if (Text* t = FindByPath<Text>(*this, textComponentPath)) t->SetText(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limit(text);
    ShowText();
}

void InputField::SetText(const std::string& text) {
    std::string limited = Limit(text);
    // Typing into a full field gives the same text again and so fires no event.
    if (limited == text_) return;
    text_ = limited;
    ShowText();
    onValueChanged.Invoke(text_);
}

InputField* InputField::Focused() {
    FocusModule* f = Focus();
    return f ? f->focused.Get() : nullptr;
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // The old field ends first, so its onEndEdit fires before this one takes the focus.
    if (InputField* other = Focused(); other && other != this) other->EndEdit();
    focused_ = true;
    if (FocusModule* f = Focus()) f->focused = this;
}

void InputField::TypeText(const std::string& typed) {
    if (focused_) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to remove a whole code point: one ASCII letter plus a
    // 3-byte character is cut from 4 bytes to 1.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) >> 6) == 2) --cut;
    SetText(text_.substr(0, cut));
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Focus is dropped before the event, so a handler that calls EndEdit again returns at once,
    // and one that reactivates the field keeps its focus.
    focused_ = false;
    if (FocusModule* f = Focus(); f && f->focused.Get() == this) f->focused.Reset();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() { EndEdit(); }

ENGINE_COMPONENT(InputField, "InputField") {
    r.Field("interactable", &InputField::interactable);
    r.Field("characterLimit", &InputField::characterLimit);
    r.Field("textComponent", &InputField::textComponentPath);
    r.Custom("text", [](InputField& f, const nlohmann::json& j, FieldContext*) {
        f.SetTextWithoutNotify(j.get<std::string>());
    });
    r.Method("SetText", &InputField::SetText);
}

}  // namespace engine
