#pragma once

#include <optional>
#include <string>
#include <string_view>

// Checks a JSON text for what the parser would choke on before it builds anything: nesting
// deeper than `maxDepth` (a document built, copied and walked recursively would overflow the
// stack) and a number beyond the range of a double (1e309, which the parser refuses with an
// exception that names no place). Everything else is left to the parser, so the scan only has to
// tell strings from the rest. Returns "line L, column C: what", or nothing when the text passes.
std::optional<std::string> JsonTextFault(std::string_view text, int maxDepth);

// "line L, column C" of a byte offset, counting from 1.
std::string JsonTextPlace(std::string_view text, size_t offset);
