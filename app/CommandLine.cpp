#include "app/CommandLine.h"

#include <charconv>

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: popline [--seed N] [--data-dir DIR] [--content-dir DIR] [--demo-seconds S] [--help]\n"
           "       popline lab SCENARIO.json   try a level headless and print what happened (docs/lab.md)\n"
           "  --seed N           seed the random generator so a run can be repeated\n"
           "  --data-dir DIR     keep the save and preferences in DIR\n"
           "  --content-dir DIR  read authored content from DIR\n"
           "  --demo-seconds S   length of the headless demo (default 6)\n";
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
        } else if (option == "--demo-seconds") {
            const std::string* text = value("a number of seconds");
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, result.demoSeconds) || result.demoSeconds < 0) {
                error = "--demo-seconds needs a number of seconds, not '" + *text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    return result;
}
