#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Veltrasko {

// One prize of the wheel as authored: what it gives, how much, where it sits and how likely it is.
struct SpinnerPrizeModel {
    enum class PrizeType : int { money = 0, diamond = 1 };

    PrizeType pType = PrizeType::money;
    // The sprite shown on the slot and in the prize popup.
    std::string icon;
    int count = 0;
    // The wheel's turn, in degrees, at which this prize stands under the pointer.
    int angle = 0;
    // The prize's weight against the others'; 0 never wins.
    float chance = 0.0f;

    // "money", "diamond".
    static std::string_view PrizeTypeName(PrizeType type);
    static std::optional<PrizeType> PrizeTypeFromName(std::string_view name);
};

}  // namespace Veltrasko
