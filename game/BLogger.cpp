/*
 * Turns game messages into engine log entries, adding the name of the object concerned when one is
 * given. The debug log operations test kDebug first, while ReportException and ReportLog skip that
 * test and write in release builds too.
 */
#include "game/BLogger.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
#ifdef NDEBUG
// Testing a constant keeps the guarded calls compiled in release builds as well, so a broken one
// shows up in either configuration.
constexpr bool kDebug = false;
#else
constexpr bool kDebug = true;
#endif

std::string WithContext(std::string_view message, const engine::Object* context) {
    std::string text(message);
    if (!context) return text;
    // An Object that is neither a GameObject nor a Component adds nothing. For a component named
    // Plate, "Missing sprite" becomes "Missing sprite (Plate)".
    if (auto* obj = dynamic_cast<const engine::GameObject*>(context))
        text += " (" + obj->Name() + ")";
    else if (auto* comp = dynamic_cast<const engine::Component*>(context))
        text += " (" + comp->Name() + ")";
    return text;
}
}  // namespace

void BLogger::Log(std::string_view message, const engine::Object* context) {
    if (kDebug) engine::Log::Info(WithContext(message, context));
}
void BLogger::LogWarning(std::string_view message, const engine::Object* context) {
    if (kDebug) engine::Log::Warning(WithContext(message, context));
}
void BLogger::LogError(std::string_view message, const engine::Object* context) {
    if (kDebug) engine::Log::Error(WithContext(message, context));
}
void BLogger::LogException(const std::exception_ptr& exception) {
    if (kDebug) engine::Log::Exception(exception);
}
void BLogger::DrawLine(glm::vec3, glm::vec3, engine::Color, float, bool) {}
void BLogger::DrawRay(glm::vec3, glm::vec3, engine::Color, float, bool) {}

std::string BLogger::Assert(bool /*condition*/, std::string_view message, std::source_location location) {
    return FormatComposite("{0} [at {1}({2},{3})]",
                           {std::string(message), Utils::GetFileName(location.file_name()),
                            std::to_string(location.line()), MemberName(location.function_name())});
}

void BLogger::WriteFormat(bool error, std::string_view format, std::vector<std::string> args) {
    // The argument texts were already built by the calling template, so this return saves only the
    // formatting and the write.
    if (!kDebug) return;
    std::string text = FormatComposite(format, args);
    if (error) engine::Log::Error(text);
    else engine::Log::Info(text);
}

void BLogger::ReportException(std::string_view message) {
    engine::Log::Exception(std::make_exception_ptr(std::runtime_error(std::string(message))));
}
void BLogger::ReportLog(std::string_view message) { engine::Log::Info(message); }
bool BLogger::isDebugBuild() { return kDebug; }

std::string BLogger::FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    return Utils::FormatComposite(format, args);
}

// The parameter list is cut first because its types may hold spaces and "::" of their own: from
// "int Foo::Bar(std::string s)" the steps leave "int Foo::Bar", "Foo::Bar", then "Bar". A step
// whose separator is absent leaves the text unchanged.
std::string BLogger::MemberName(std::string_view signature) {
    auto paren = signature.find('(');
    std::string_view head = signature.substr(0, paren);
    auto space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    auto colon = head.rfind("::");
    if (colon != std::string_view::npos) head = head.substr(colon + 2);
    return std::string(head);
}

}  // namespace game
