#pragma once
// General helpers shared by every part of the game: clock and number texts, layers, layout,
// colours, lists, enumeration names and files.
#include <filesystem>
#include <functional>
#include <memory>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/Enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// An argument error that names the parameter at fault; what() is the message alone.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class Utils {
public:
    // ---- texts and numbers ----
    // "m:ss" below an hour, "h:mm:ss" from an hour on; negative seconds throw ArgumentError
    // ("Input seconds cannot be negative.", parameter "inSeconds").
    static std::string ToTimeString(int inSeconds);
    // seconds × 1000 in single precision, rounded to the nearest whole number, halves to even.
    static int ToMilliseconds(float seconds);
    // Group separators, no decimals, in the game's fixed English number format ("1,234,567").
    // A float is rounded as its shortest decimal text, halves away from zero (1234.5 gives
    // "1,235", -2.5 gives "-3"); a value that rounds to zero reads "0", never "-0".
    static std::string FormatNumber(int number);
    static std::string FormatNumber(float number);
    // A whole price with group separators and no decimals ("1,200"), any other with two
    // decimals ("0.99", "1.50"), rounding the price's decimal text half away from zero.
    static std::string ToPriceString(double value);

    // ---- layers, layout and objects ----
    // Sets the named layer on `root` and every descendant (an object before its children,
    // children in order); a name that is no layer, or no root, changes nothing.
    static void ChangeLayerRecursively(engine::GameObject* root, std::string_view layerName);
    // Whether the target's layer is one of the named layers (names that are no layer count
    // for nothing).
    static bool HasLayerMask(const engine::GameObject* target,
                             std::initializer_list<std::string_view> layers);
    static bool HasLayerMask(const engine::GameObject* target,
                             const std::vector<std::string>& layers);
    // Brings every canvas up to date and rebuilds the layout under the rectangle at once;
    // nothing for a missing rectangle or an object without one. A rebuild step installed with
    // SetLayoutRebuilder takes the place of the canvas UI's own.
    static void UpdateLayout(engine::Transform* inTargetTransform);
    using LayoutRebuilder = std::function<void(engine::Transform&)>;
    static void SetLayoutRebuilder(LayoutRebuilder rebuilder);

    // ---- colours and vectors ----
    static void SetAlpha(engine::ColorTarget* target, float alpha);
    static engine::Color SetAlpha(engine::Color color, float alpha);
    static glm::vec3 ToXYPlane(glm::vec3 position);
    // `n` unit vectors around a circle, the i-th at i × (360 / n) degrees plus a random offset
    // within ± one step; none for n ≤ 0.
    static std::vector<glm::vec2> DivideCircleIntoVectors(int n);

    // ---- lists, enumerations, files ----
    // Whether B is contained in A as a multiset: every element of B needs its own equal
    // element in A; order does not matter; an empty B is contained in any A.
    template <class T>
    static bool IsSublist(const std::vector<T>& A, const std::vector<T>& B);
    // The value whose name is exactly `value`; throws std::invalid_argument for a name the
    // enumeration lacks.
    template <class E>
    static E ParseStringToEnum(std::string_view value);
    // The text after the last backslash, or all of it when there is none.
    static std::string GetFileName(std::string_view filePath);
    // Every file below `directory`: each subdirectory's walk first, in listing order, then the
    // directory's own files in listing order.
    static void IterateAllFiles(const std::filesystem::path& directory,
                                const std::function<void(const std::filesystem::path&)>& action);

    static bool IsApplicationQuitting;

    // ---- assets ----
    // Starts loading the asset at `resourceName` and returns at once; the callback (if any)
    // receives it when loaded. A failed load goes to the engine log; the callback is not called.
    template <class T>
    static void LoadAsync(std::string resourceName,
                          std::function<void(std::shared_ptr<const T>)> resourceLoadDoneCallback = {});

    // ---- localised texts ----
    // The key's text in the run's language, or "" (also before the tables are loaded).
    static std::string ToLocalization(const std::string& inLocalizeKey);
    // The same text used as a composite format with the arguments (none: the text as it is).
    static std::string ToLocalization(const std::string& inLocalizeKey, const std::vector<std::string>& inObjects);
    // "{0}"-style composite formatting: "{n}" takes argument n, "{{" and "}}" stand for the
    // braces; a placeholder without an argument or a lone brace throws std::invalid_argument
    // ("Input string was not in a correct format.").
    static std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);
    // The text table's look-up; the tables must be loaded.
    static std::string ToLocalize(const std::string& inStringKey);

    // ---- scene changes ----
    // Raised with the active scene's name before every scene change, and with the new scene's
    // name after it. They outlive scenes: every subscriber removes its own handler.
    static engine::Event<std::string> OnEvent_ExitScene;
    static engine::Event<std::string> OnEvent_EnterScene;
    // Starts a single-mode scene change and returns at once: the exit event is raised inside
    // the call, the enter event after the new scene has loaded. A request made while another
    // change is under way is ignored, so a double tap cannot start two stages. A throwing exit
    // handler ends the change and reaches the engine log; a scene that fails to load is the
    // game's start-up failure (ReportStartUpFailure), shown over whatever is left.
    static void LoadSceneAsync(const std::string& inSceneName);
    static bool IsSceneLoading();
};

template <class T>
void Utils::LoadAsync(std::string resourceName, std::function<void(std::shared_ptr<const T>)> resourceLoadDoneCallback) {
    struct Flow {
        static engine::Task<> Run(std::string address, std::function<void(std::shared_ptr<const T>)> done) {
            auto asset = co_await engine::AssetStore::Get().LoadAsync<T>(std::move(address));
            if (done) done(asset);
        }
    };
    Flow::Run(std::move(resourceName), std::move(resourceLoadDoneCallback)).Forget();
}

template <class T>
bool Utils::IsSublist(const std::vector<T>& A, const std::vector<T>& B) {
    // Counts by value with the type's own equality.
    std::vector<std::pair<T, int>> counts;
    for (const T& a : A) {
        bool found = false;
        for (auto& [v, n] : counts)
            if (v == a) {
                ++n;
                found = true;
                break;
            }
        if (!found) counts.emplace_back(a, 1);
    }
    for (const T& b : B) {
        auto it = counts.begin();
        for (; it != counts.end(); ++it)
            if (it->first == b) break;
        if (it == counts.end() || it->second < 1) return false;
        --it->second;
    }
    return true;
}

template <class E>
E Utils::ParseStringToEnum(std::string_view value) {
    if (auto v = EnumFromName<E>(value)) return *v;
    throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
}

}  // namespace game
