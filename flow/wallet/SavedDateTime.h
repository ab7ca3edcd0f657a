#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrasko {

// The text form of a timer's save moment. New saves are ISO 8601 in UTC ("2027-01-01T16:43:42Z");
// older saves hold a general date-and-time text, read here as UTC in either of its two forms:
// "12/31/2026 11:42:07 PM" (month/day/year, 12-hour clock with AM or PM) and
// "31.12.2026 23:42:07" (day.month.year, 24-hour clock).
class SavedDateTime {
public:
    SavedDateTime() = delete;

    static std::string Format(std::chrono::sys_seconds moment);
    // The moment the text names, or nullopt when it is none of the forms above or names no real
    // date or time (13/01/2026, 24:00:00, 0:30 AM...). ISO texts may use a space for the "T",
    // carry a fraction of a second (dropped) and end in "Z", "+hh:mm" or "-hh:mm" (or nothing: UTC).
    static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
};

}  // namespace Veltrasko
