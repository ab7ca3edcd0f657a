#include "app/lab/JsonText.h"

#include <cmath>
#include <cstdlib>

namespace {

bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool InNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::string JsonTextPlace(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<std::string> JsonTextFault(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // Skip the string; an unterminated one is the parser's to report.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so the quote in \" doesn't end the string.
                if (text[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" fails at the third bracket, column 3.
            if (++depth > maxDepth) {
                return JsonTextPlace(text, i) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
            }
            ++i;
        } else if (c == ']' || c == '}') {
            --depth;
            ++i;
        } else if (StartsNumber(c)) {
            size_t end = i;
            while (end < text.size() && InNumber(text[end])) ++end;
            // strtod needs a terminated string, which a string_view doesn't promise.
            const std::string number(text.substr(i, end - i));
            char* parsed = nullptr;
            const double value = std::strtod(number.c_str(), &parsed);
            // A lone "-" converts nothing and passes on to the parser; 1e309 becomes infinity and
            // is reported.
            if (parsed != number.c_str() && !std::isfinite(value)) {
                return JsonTextPlace(text, i) + ": the number " + number + " is beyond the range of a double";
            }
            i = end;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}
