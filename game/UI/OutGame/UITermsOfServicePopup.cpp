#include "game/UI/OutGame/UITermsOfServicePopup.h"

#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LOG.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"

namespace game {
namespace {

[[noreturn]] void BadFormat() { throw std::invalid_argument("Input string was not in a correct format."); }

std::string Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string::npos || close == i + 1) BadFormat();
        std::size_t index = 0;
        for (std::size_t k = i + 1; k < close; ++k) {
            if (format[k] < '0' || format[k] > '9' || index > 1000000) BadFormat();
            index = index * 10 + static_cast<std::size_t>(format[k] - '0');
        }
        if (index >= args.size()) BadFormat();
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace

std::string UITermsOfServicePopup::ToLocalization(const std::string& inLocalizeKey,
                                                  const std::vector<std::string>& inObjects) {
    DataManager* data = DataManager::TryGetInstance();
    LocalizationSheet* sheet = data ? data->Localization() : nullptr;
    if (!sheet) return {};
    std::string text = sheet->Localize(inLocalizeKey);
    if (text.empty() || inObjects.empty()) return text;
    return Format(text, inObjects);
}

void UITermsOfServicePopup::OnCreate() {
    if (!mButton_Agree) return;
    agreeClick_ = mButton_Agree->onClick.Subscribe([self = engine::Ref<UITermsOfServicePopup>(this)] {
        if (self) self->OnClick_Agree();
    });
}

void UITermsOfServicePopup::OnDestroy() {
    if (mButton_Agree) mButton_Agree->onClick.Unsubscribe(agreeClick_);
}

void UITermsOfServicePopup::OnPreEnter() {
    if (!mText_Info) return;
    mText_Info->SetText(ToLocalization("UI_TermsOfService_Desc", {ToLocalization("App_Title")}));
}

void UITermsOfServicePopup::OnClick_Agree() {
    if (UserManager* user = UserManager::Instance()) user->AgreeTermsOfService();
    LOG::SendAgreeTermsOfServiceLog();
    Close();
}

ENGINE_COMPONENT(UITermsOfServicePopup, "UITermsOfServicePopup") {
    engine::BindChild(r, "mButton_Agree", &UITermsOfServicePopup::mButton_Agree);
    engine::BindChild(r, "mText_Info", &UITermsOfServicePopup::mText_Info, "Text_Desc");
}

}  // namespace game
