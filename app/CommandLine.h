#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command-line options.
struct CommandLine {
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    double demoSeconds = 6.0;
    bool help = false;

    // Parses argv; on a bad option returns nothing and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
