#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

// Game time beyond an hour is no screenshot or tool run anyone waits for; a typo like 1e9 would
// otherwise keep the game busy for decades.
constexpr double kLongestRun = 3600.0;

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: popline [options]            play in a window, starting in the first level\n"
           "       popline lab [--content-dir DIR] SCENARIO.json\n"
           "                                   try a level headless and print what happened (docs/lab.md)\n"
           "  --seed N             seed the random generator so a run can be repeated\n"
           "  --data-dir DIR       keep the save and preferences in DIR\n"
           "  --content-dir DIR    read authored content from DIR\n"
           "  --level N            start in level N of the catalogue (1-based, default 1)\n"
           "  --ui-gallery         show every user-interface widget instead of a level\n"
           "  --screenshot FILE    write a PNG of the window after --after seconds, then quit\n"
           "  --after SECONDS      game time (0 to 3600) before the screenshot or the end of a headless run\n"
           "  --headless           no window: run the level for --after seconds (default 3) and quit\n"
           "  --software           draw with the software renderer (also POPLINE_SOFTWARE_RENDERER=1)\n"
           "  --dump-state FILE    write the level's state as JSON at exit and on SIGUSR1\n"
           "  --capture FILE       write a PNG of the window to FILE on SIGUSR2 (for driving tools)\n";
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
        } else if (option == "--headless") {
            result.headless = true;
        } else if (option == "--ui-gallery") {
            result.uiGallery = true;
        } else if (option == "--software") {
            result.software = true;
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    if ((!result.screenshot.empty() || !result.capture.empty()) && result.headless) {
        error = std::string(result.screenshot.empty() ? "--capture" : "--screenshot") + " needs the window; leave out --headless";
        return std::nullopt;
    }
    return result;
}
