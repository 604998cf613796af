#pragma once
// The enumerations shared across the game, with name tables for the ones content and stored
// preferences read by name. Names are the enumerators' own spellings.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class EResource { Heart = 0, Gold = 1 };
enum class EHelperItem { Timer = 0, Flipper = 1, Dishcover = 2 };
enum class EItemType { Resource = 0, Helper = 1, Nonconsumable = 2 };
enum class EPaymentType { Ads = 0, Gold = 1, InApp = 2, Free = 3 };
enum class ELanguage { None = 0, KOR = 1, ENG = 2, CN = 3, JP = 4, PT_BR = 5 };
enum class EUIType { None = 0, Window = 1, Overlay = 2, Popup = 3, OverlayCanvas = 4 };
enum class ESystemOption { BGM = 0, SFX = 1, HAPTIC = 2, HINT = 3 };
enum class ECamera { Main = 0, UI = 1, Tutorial = 2 };
enum class RunEnvironment { Dev = 0, QA = 1, Live = 2 };
enum class EPlatform { Android = 0, iOS = 1 };

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised for every enumeration above: `Entries` lists each value with its name.
template <class E>
struct EnumNames;

#define GAME_ENUM_NAMES(E, ...)                                           \
    template <>                                                           \
    struct EnumNames<E> {                                                 \
        static constexpr EnumEntry<E> kEntries[] = {__VA_ARGS__};         \
        static constexpr std::span<const EnumEntry<E>> Entries() { return kEntries; } \
    }

GAME_ENUM_NAMES(EResource, {EResource::Heart, "Heart"}, {EResource::Gold, "Gold"});
GAME_ENUM_NAMES(EHelperItem, {EHelperItem::Timer, "Timer"}, {EHelperItem::Flipper, "Flipper"},
                {EHelperItem::Dishcover, "Dishcover"});
GAME_ENUM_NAMES(EItemType, {EItemType::Resource, "Resource"}, {EItemType::Helper, "Helper"},
                {EItemType::Nonconsumable, "Nonconsumable"});
GAME_ENUM_NAMES(EPaymentType, {EPaymentType::Ads, "Ads"}, {EPaymentType::Gold, "Gold"},
                {EPaymentType::InApp, "InApp"}, {EPaymentType::Free, "Free"});
GAME_ENUM_NAMES(ELanguage, {ELanguage::None, "None"}, {ELanguage::KOR, "KOR"},
                {ELanguage::ENG, "ENG"}, {ELanguage::CN, "CN"}, {ELanguage::JP, "JP"},
                {ELanguage::PT_BR, "PT_BR"});
GAME_ENUM_NAMES(EUIType, {EUIType::None, "None"}, {EUIType::Window, "Window"},
                {EUIType::Overlay, "Overlay"}, {EUIType::Popup, "Popup"},
                {EUIType::OverlayCanvas, "OverlayCanvas"});
GAME_ENUM_NAMES(ESystemOption, {ESystemOption::BGM, "BGM"}, {ESystemOption::SFX, "SFX"},
                {ESystemOption::HAPTIC, "HAPTIC"}, {ESystemOption::HINT, "HINT"});
GAME_ENUM_NAMES(ECamera, {ECamera::Main, "Main"}, {ECamera::UI, "UI"},
                {ECamera::Tutorial, "Tutorial"});
GAME_ENUM_NAMES(RunEnvironment, {RunEnvironment::Dev, "Dev"}, {RunEnvironment::QA, "QA"},
                {RunEnvironment::Live, "Live"});
GAME_ENUM_NAMES(EPlatform, {EPlatform::Android, "Android"}, {EPlatform::iOS, "iOS"});

#undef GAME_ENUM_NAMES

// The name of a value; empty for a value the enumeration does not list.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumNames<E>::Entries())
        if (e.value == value) return e.name;
    return {};
}

// The value with exactly this name (case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumNames<E>::Entries())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// Whether `value` is one of the enumeration's listed values.
template <class E>
constexpr bool IsDefinedEnum(E value) {
    return !EnumName(value).empty();
}

}  // namespace game
