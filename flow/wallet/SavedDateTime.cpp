#include "flow/wallet/SavedDateTime.h"

#include <cstdio>

namespace Veltrasko {

namespace {

using namespace std::chrono;

// Reads text as it is consumed, from the front.
struct Reader {
    std::string_view rest;

    bool AtEnd() const { return rest.empty(); }
    bool Take(char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && !rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            value = value * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
            ++digits;
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    }
    void SkipSpaces() {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
};

std::optional<sys_seconds> Moment(int y, int mo, int d, int h, int mi, int s) {
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

// "hh:mm:ss" (seconds optional in the older forms).
bool ReadClock(Reader& reader, int& h, int& mi, int& s, bool secondsRequired) {
    const auto hour = reader.Number(1, 2);
    if (!hour || !reader.Take(':')) return false;
    const auto minute = reader.Number(2, 2);
    if (!minute) return false;
    h = *hour;
    mi = *minute;
    s = 0;
    if (reader.Take(':')) {
        const auto second = reader.Number(2, 2);
        if (!second) return false;
        s = *second;
    } else if (secondsRequired) {
        return false;
    }
    return true;
}

std::optional<sys_seconds> ParseIso(std::string_view text) {
    Reader reader{text};
    const auto y = reader.Number(4, 4);
    if (!y || !reader.Take('-')) return std::nullopt;
    const auto mo = reader.Number(2, 2);
    if (!mo || !reader.Take('-')) return std::nullopt;
    const auto d = reader.Number(2, 2);
    if (!d || !(reader.Take('T') || reader.Take(' '))) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (!ReadClock(reader, h, mi, s, true)) return std::nullopt;
    if (reader.Take('.') && !reader.Number(1, 9)) return std::nullopt;
    minutes offset{0};
    if (reader.Take('Z')) {
    } else if (!reader.AtEnd()) {
        const bool ahead = reader.Take('+');
        if (!ahead && !reader.Take('-')) return std::nullopt;
        const auto oh = reader.Number(2, 2);
        if (!oh || !reader.Take(':')) return std::nullopt;
        const auto om = reader.Number(2, 2);
        if (!om || *oh > 23 || *om > 59) return std::nullopt;
        offset = hours{*oh} + minutes{*om};
        if (!ahead) offset = -offset;
    }
    if (!reader.AtEnd()) return std::nullopt;
    const auto local = Moment(*y, *mo, *d, h, mi, s);
    if (!local) return std::nullopt;
    return *local - offset;
}

// "M/d/yyyy h:mm:ss AM" or "PM".
std::optional<sys_seconds> ParseMonthFirst(std::string_view text) {
    Reader reader{text};
    const auto mo = reader.Number(1, 2);
    if (!mo || !reader.Take('/')) return std::nullopt;
    const auto d = reader.Number(1, 2);
    if (!d || !reader.Take('/')) return std::nullopt;
    const auto y = reader.Number(4, 4);
    if (!y || !reader.Take(' ')) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (!ReadClock(reader, h, mi, s, false)) return std::nullopt;
    reader.SkipSpaces();
    bool afternoon = false;
    if (reader.Take('P')) {
        afternoon = true;
    } else if (!reader.Take('A')) {
        return std::nullopt;
    }
    if (!reader.Take('M') || !reader.AtEnd()) return std::nullopt;
    if (h < 1 || h > 12) return std::nullopt;
    h = h % 12 + (afternoon ? 12 : 0);
    return Moment(*y, *mo, *d, h, mi, s);
}

// "d.M.yyyy HH:mm:ss".
std::optional<sys_seconds> ParseDayFirst(std::string_view text) {
    Reader reader{text};
    const auto d = reader.Number(1, 2);
    if (!d || !reader.Take('.')) return std::nullopt;
    const auto mo = reader.Number(1, 2);
    if (!mo || !reader.Take('.')) return std::nullopt;
    const auto y = reader.Number(4, 4);
    if (!y || !reader.Take(' ')) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (!ReadClock(reader, h, mi, s, false) || !reader.AtEnd()) return std::nullopt;
    return Moment(*y, *mo, *d, h, mi, s);
}

}  // namespace

std::string SavedDateTime::Format(std::chrono::sys_seconds moment) {
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss clock{moment - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<std::chrono::sys_seconds> SavedDateTime::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (auto moment = ParseIso(text)) return moment;
    if (auto moment = ParseMonthFirst(text)) return moment;
    return ParseDayFirst(text);
}

}  // namespace Veltrasko
