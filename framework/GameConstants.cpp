#include "framework/GameConstants.h"

#include <cstddef>

namespace Veltrasko {

namespace {

constexpr std::array<std::string_view, 2> kLevelTypeNames{"Normal", "Challenge"};
constexpr std::array<std::string_view, 12> kPopupIdNames{
    "settings",    "tutorial",  "level_completed", "level_failed", "level_quit",       "feedback",
    "explanation", "heart_get", "spinner",         "spinnerPrize", "spinnerNotEnough", "challenge_unlock"};
constexpr std::array<std::string_view, 10> kScreenIDNames{"Home", "Main",  "Levels",   "Game",        "Themes",
                                                          "Shop", "Areas", "Settings", "Leaderboard", "Challenge"};

template <class Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<long long>(value);
    // Compared as signed numbers, so a negative value is caught instead of wrapping to a huge
    // index. With 8 colours, -1 and 8 both give an empty view.
    if (index < 0 || index >= static_cast<long long>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

template <class Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    // The matching index becomes the enumerator, so "Blue" stops at 2; names differing only in
    // case fall through to nullopt.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view LevelTypeName(LevelType type) { return NameOf(kLevelTypeNames, type); }
std::optional<LevelType> ParseLevelType(std::string_view name) { return Parse<LevelType>(kLevelTypeNames, name); }

std::string_view PopupIdName(PopupId id) { return NameOf(kPopupIdNames, id); }
std::optional<PopupId> ParsePopupId(std::string_view name) { return Parse<PopupId>(kPopupIdNames, name); }

std::string_view ScreenIDName(ScreenID id) { return NameOf(kScreenIDNames, id); }
std::optional<ScreenID> ParseScreenID(std::string_view name) { return Parse<ScreenID>(kScreenIDNames, name); }

}  // namespace Veltrasko
