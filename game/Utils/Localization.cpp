// Texts in the player's language.
#include <stdexcept>

#include "game/Manager/DataManager.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
[[noreturn]] void BadFormat() { throw std::invalid_argument("Input string was not in a correct format."); }
}  // namespace

// Copies the text and replaces each {n} with args[n]. With the argument "Bob", "Hi {0}" gives "Hi
// Bob", while "{{0}}" gives the literal "{0}". Inserted arguments are not scanned again, so braces
// inside them stay as they are.
std::string Utils::FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A single closing brace outside a placeholder is an error.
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
        // An unclosed brace and an empty "{}" are both refused.
        if (close == std::string::npos || close == i + 1) BadFormat();
        std::size_t index = 0;
        for (std::size_t k = i + 1; k < close; ++k) {
            // Digits alone are accepted, so "{0:N0}" and "{ 0 }" fail. The size test runs before
            // the multiplication, which keeps the index from overflowing on a long run of digits.
            if (format[k] < '0' || format[k] > '9' || index > 1000000) BadFormat();
            index = index * 10 + static_cast<std::size_t>(format[k] - '0');
        }
        if (index >= args.size()) BadFormat();
        out += args[index];
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}


std::string Utils::ToLocalization(const std::string& inLocalizeKey) {
    DataManager* data = DataManager::TryGetInstance();
    if (!data || !data->Localization()) return {};
    return data->Localization()->Localize(inLocalizeKey);
}

std::string Utils::ToLocalization(const std::string& inLocalizeKey, const std::vector<std::string>& inObjects) {
    std::string text = ToLocalization(inLocalizeKey);
    // Without arguments the text skips formatting, so doubled braces stay doubled.
    if (text.empty() || inObjects.empty()) return text;
    return FormatComposite(text, inObjects);
}

std::string Utils::ToLocalize(const std::string& inStringKey) {
    DataManager* data = DataManager::TryGetInstance();
    // Unlike ToLocalization, which returns an empty text here, this lookup throws when the table
    // is absent.
    if (!data || !data->Localization()) throw std::logic_error("the text table is not loaded");
    return data->Localization()->Localize(inStringKey);
}

}  // namespace game
