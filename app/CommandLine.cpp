#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Game time beyond an hour is no screenshot or tool run anyone waits for; a typo like 1e9 would
// otherwise keep the game busy for decades.
constexpr double kLongestRun = 3600.0;

// Accepts a text only if the whole of it is a number that fits the type. "12x", " 12", "+12" and
// an empty text are refused, and a minus sign is refused for unsigned types. from_chars ignores
// the locale, so the decimal separator is always a point.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The window's own minimum size, and a side no display has.
constexpr std::pair<int, int> kSmallestWindow{180, 320};
constexpr int kLargestWindowSide = 8192;

// "WxH" in whole points, each side within the limits above.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, cross), w) || !ParseNumber(text.substr(cross + 1), h)) return false;
    if (w < kSmallestWindow.first || h < kSmallestWindow.second || w > kLargestWindowSide || h > kLargestWindowSide)
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: popline [options]            play in a window: the splash, then the home menu\n"
           "       popline lab [--content-dir DIR] SCENARIO.json\n"
           "                                   try a level headless and print what happened (docs/lab.md)\n"
           "       popline bench [options]     measure the game beside a bare window (popline bench --help)\n"
           "  --seed N             seed the random generator so a run can be repeated\n"
           "  --data-dir DIR       keep the save and preferences in DIR\n"
           "  --content-dir DIR    read authored content from DIR\n"
           "  --level N            start straight in level N of the catalogue (1-based), without the menu\n"
           "  --ui-gallery         show every user-interface widget instead of a level\n"
           "  --screenshot FILE    write a PNG of the window after --after seconds, then quit\n"
           "  --after SECONDS      game time (0 to 3600) before the screenshot or the end of a headless run\n"
           "  --headless           no window: run the game for --after seconds (default 3) and quit\n"
           "  --software           draw with the software renderer (also POPLINE_SOFTWARE_RENDERER=1)\n"
           "  --window WxH         open the window W by H points (default 540x960; 540x1170 is a 9:19.5 phone)\n"
           "  --dump-state FILE    write the game's state as JSON at exit and on SIGUSR1\n"
           "  --capture FILE       write a PNG of the window to FILE on SIGUSR2 (for driving tools)\n"
           "  --dev                a development run: the developer keys act (queue: T re-places, L checks the\n"
           "                       targets; level: C wins, F loses; coins: X adds 20, V takes 20)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = option + " needs " + what;
                return nullptr;
            }
            // An empty name would quietly mean "the default", which is not what was asked for.
            if (arguments[i + 1].empty()) {
                error = option + " needs " + what + ", not an empty name";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            result.help = true;
        } else if (option == "--seed") {
            const std::string* text = value("a number");
            uint64_t seed = 0;
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, seed)) {
                error = "--seed needs a whole number, not '" + *text + "'";
                return std::nullopt;
            }
            result.seed = seed;
        } else if (option == "--data-dir") {
            const std::string* text = value("a folder");
            if (!text) return std::nullopt;
            result.dataDir = *text;
        } else if (option == "--content-dir") {
            const std::string* text = value("a folder");
            if (!text) return std::nullopt;
            result.contentDir = *text;
        } else if (option == "--level") {
            const std::string* text = value("a level number");
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, result.level) || result.level < 1) {
                error = "--level needs a level number from 1, not '" + *text + "'";
                return std::nullopt;
            }
            result.levelChosen = true;
        } else if (option == "--after") {
            const std::string* text = value("a number of seconds");
            double seconds = 0.0;
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, seconds) || !std::isfinite(seconds) || seconds < 0.0 || seconds > kLongestRun) {
                error = "--after needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestRun)) +
                        ", not '" + *text + "'";
                return std::nullopt;
            }
            result.after = seconds;
        } else if (option == "--screenshot") {
            const std::string* text = value("a file");
            if (!text) return std::nullopt;
            result.screenshot = *text;
        } else if (option == "--capture") {
            const std::string* text = value("a file");
            if (!text) return std::nullopt;
            result.capture = *text;
        } else if (option == "--dump-state") {
            const std::string* text = value("a file");
            if (!text) return std::nullopt;
            result.dumpState = *text;
        } else if (option == "--window") {
            const std::string* text = value("a size like 540x960");
            if (!text) return std::nullopt;
            if (!ParseWindowSize(*text, result.windowWidth, result.windowHeight)) {
                error = "--window needs a size from " + std::to_string(kSmallestWindow.first) + "x" +
                        std::to_string(kSmallestWindow.second) + " to " + std::to_string(kLargestWindowSide) + "x" +
                        std::to_string(kLargestWindowSide) + " points, like 540x1170, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--headless") {
            result.headless = true;
        } else if (option == "--ui-gallery") {
            result.uiGallery = true;
        } else if (option == "--software") {
            result.software = true;
        } else if (option == "--dev") {
            result.dev = true;
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    if ((!result.screenshot.empty() || !result.capture.empty()) && result.headless) {
        error = std::string(result.screenshot.empty() ? "--capture" : "--screenshot") +
                " needs the window; leave out --headless";
        return std::nullopt;
    }
    return result;
}

namespace {

// Idling longer than ten minutes or more than a million frames is no measurement anyone waits for.
constexpr double kLongestIdle = 600.0;
// The usage text and the error message of --frames repeat this number, and those of --rounds the
// next one, so they have to be changed together.
constexpr int kMostFrames = 1000000;
constexpr int kMostRounds = 20;

}  // namespace

const char* BenchOptions::Usage() {
    return "usage: popline bench [options]      the game beside the floor (a window that only clears and\n"
           "                                   presents), alternating, with both renderers; prints a table\n"
           "       popline bench --floor [options]  the floor alone\n"
           "       popline bench --game [options]   the game alone\n"
           "  --level N            also measure level N (the game alone: measure level N; default 1)\n"
           "  --menu               also measure the home menu, from when it shows (the game alone: the home menu)\n"
           "  --seconds S          idle S seconds for the CPU figure (0.1 to 600, default 10)\n"
           "  --frames N           time N frames (10 to 1000000, default 1000)\n"
           "  --rounds R           measure floor and game R times, alternating, and print medians (1 to 20, default "
           "1)\n"
           "  --software           the software renderer only\n"
           "  --accelerated        the accelerated renderer only\n"
           "  --data-dir DIR       the game's save folder (default: a fresh temporary one)\n"
           "  --content-dir DIR    read authored content from DIR\n"
           "Needs a display (under Xvfb: xvfb-run -s '-screen 0 1280x1024x24' popline bench).\n";
}

std::optional<BenchOptions> BenchOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    BenchOptions result;
    bool game = false, floor = false, software = false, accelerated = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = option + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            result.help = true;
        } else if (option == "--game") {
            game = true;
        } else if (option == "--floor") {
            floor = true;
        } else if (option == "--software") {
            software = true;
        } else if (option == "--accelerated") {
            accelerated = true;
        } else if (option == "--menu") {
            result.menu = true;
        } else if (option == "--level") {
            const std::string* text = value("a level number");
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, result.level) || result.level < 1) {
                error = "--level needs a level number from 1, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--seconds") {
            const std::string* text = value("a number of seconds");
            if (!text) return std::nullopt;
            double seconds = 0.0;
            if (!ParseNumber(*text, seconds) || !std::isfinite(seconds) || seconds < 0.1 || seconds > kLongestIdle) {
                error = "--seconds needs a number of seconds from 0.1 to 600, not '" + *text + "'";
                return std::nullopt;
            }
            result.seconds = seconds;
        } else if (option == "--frames") {
            const std::string* text = value("a number of frames");
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, result.frames) || result.frames < 10 || result.frames > kMostFrames) {
                error = "--frames needs a number of frames from 10 to 1000000, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--rounds") {
            const std::string* text = value("a number of rounds");
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, result.rounds) || result.rounds < 1 || result.rounds > kMostRounds) {
                error = "--rounds needs a number of rounds from 1 to 20, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (option == "--started-at") {
            const std::string* text = value("a clock reading");
            if (!text) return std::nullopt;
            int64_t nanoseconds = 0;
            if (!ParseNumber(*text, nanoseconds) || nanoseconds < 0) {
                error = "--started-at needs a steady-clock reading in nanoseconds, not '" + *text + "'";
                return std::nullopt;
            }
            result.startedAt = nanoseconds;
        } else if (option == "--data-dir") {
            const std::string* text = value("a folder");
            if (!text) return std::nullopt;
            result.dataDir = *text;
        } else if (option == "--content-dir") {
            const std::string* text = value("a folder");
            if (!text) return std::nullopt;
            result.contentDir = *text;
        } else {
            error = "unknown bench option '" + option + "'";
            return std::nullopt;
        }
    }
    if (game && floor) {
        error = "--game and --floor are two different runs; give one of them";
        return std::nullopt;
    }
    if (software && accelerated) {
        error = "--software and --accelerated exclude each other; give neither to measure both";
        return std::nullopt;
    }
    if ((game || floor) && result.rounds != 1) {
        error = "--rounds belongs to the comparison; a run of --game or --floor is one round";
        return std::nullopt;
    }
    result.target = game ? Target::Game : floor ? Target::Floor : Target::Compare;
    result.renderers = software ? Renderers::Software : accelerated ? Renderers::Accelerated : Renderers::Both;
    return result;
}
