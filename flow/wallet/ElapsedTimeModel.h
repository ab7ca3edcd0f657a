#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/save/JSONNode.h"

namespace Veltrasko {

// One named real-time countdown, as authored and as saved.
struct ElapsedTimeModel {
    static constexpr const char* kNoDate = "Null";

    std::string typeName;                      // "heart", "spinner"
    int minuteOffset = 10;                     // the period in minutes
    std::string registeredDateTime = kNoDate;  // the moment of the last save as text, or "Null"
    int totalElapsedTime = 0;                  // seconds counted so far
    int remainingTime = 0;                     // minuteOffset * 60 - totalElapsedTime
    bool timeCompleted = false;                // ran out and waits for a reset

    int PeriodSeconds() const;

    // The record's members in their saved order.
    nlohmann::ordered_json ToJson() const;
    // The record a saved member holds. Not an object (a missing member reads "null"): nullopt.
    // A member of the wrong kind, or a negative count, reads as missing (its default) and is
    // reported through onDamaged with the member's name.
    static std::optional<ElapsedTimeModel> FromNode(const JSONNode& node,
                                                    const std::function<void(const std::string&)>& onDamaged);
};

}  // namespace Veltrasko
