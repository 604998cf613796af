#pragma once
// The game's logger, writing to the engine log. Its log, warning, error, format, exception,
// debug-line and assertion operations are for debug builds: call them through the BLOGGER_*
// macros below, which in a release build (NDEBUG) expand to nothing, arguments included, and
// the operations themselves do nothing there. ReportException, ReportLog and isDebugBuild
// work in every build.
#include <exception>
#include <initializer_list>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {
class Object;
}

namespace game {

class BLogger {
public:
    // ---- debug builds only (use the macros) ----
    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    // "{0}", "{1}"... in `format` take the arguments' texts.
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        WriteFormat(false, format, {ToText(args)...});
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        WriteFormat(true, format, {ToText(args)...});
    }
    static void LogException(const std::exception_ptr& exception);
    // Debug lines belong to an editor's scene view, which this engine does not have.
    static void DrawLine(glm::vec3 start, glm::vec3 end, engine::Color color,
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(glm::vec3 start, glm::vec3 dir, engine::Color color,
                        float duration = 0.0f, bool depthTest = true);
    // The assertion text "{0} [at {1}({2},{3})]": the message, the source file's name, the
    // line and the calling function. The text is built and returned; nothing is reported.
    static std::string Assert(bool condition, std::string_view message,
                              std::source_location location = std::source_location::current());

    // ---- every build ----
    static void ReportException(std::string_view message);
    static void ReportLog(std::string_view message);
    static bool isDebugBuild();

    // "{0}"-style composite formatting with texts.
    static std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);
    // The bare function name of a source location's function signature ("Bar" for
    // "void ns::Foo::Bar(int)").
    static std::string MemberName(std::string_view functionSignature);

private:
    template <class V>
    static std::string ToText(const V& v) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(v));
        } else {
            std::ostringstream s;
            s << v;
            return s.str();
        }
    }
    static void WriteFormat(bool error, std::string_view format, std::vector<std::string> args);
};

}  // namespace game

#ifndef NDEBUG
#define BLOGGER_LOG(...) ::game::BLogger::Log(__VA_ARGS__)
#define BLOGGER_LOG_WARNING(...) ::game::BLogger::LogWarning(__VA_ARGS__)
#define BLOGGER_LOG_ERROR(...) ::game::BLogger::LogError(__VA_ARGS__)
#define BLOGGER_LOG_FORMAT(...) ::game::BLogger::LogFormat(__VA_ARGS__)
#define BLOGGER_LOG_ERROR_FORMAT(...) ::game::BLogger::LogErrorFormat(__VA_ARGS__)
#define BLOGGER_LOG_EXCEPTION(...) ::game::BLogger::LogException(__VA_ARGS__)
#define BLOGGER_DRAW_LINE(...) ::game::BLogger::DrawLine(__VA_ARGS__)
#define BLOGGER_DRAW_RAY(...) ::game::BLogger::DrawRay(__VA_ARGS__)
#define BLOGGER_ASSERT(...) ((void)::game::BLogger::Assert(__VA_ARGS__))
#else
#define BLOGGER_LOG(...) ((void)0)
#define BLOGGER_LOG_WARNING(...) ((void)0)
#define BLOGGER_LOG_ERROR(...) ((void)0)
#define BLOGGER_LOG_FORMAT(...) ((void)0)
#define BLOGGER_LOG_ERROR_FORMAT(...) ((void)0)
#define BLOGGER_LOG_EXCEPTION(...) ((void)0)
#define BLOGGER_DRAW_LINE(...) ((void)0)
#define BLOGGER_DRAW_RAY(...) ((void)0)
#define BLOGGER_ASSERT(...) ((void)0)
#endif
