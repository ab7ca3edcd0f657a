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
    int level = 1;                  // 1-based position in the level catalogue
    bool uiGallery = false;         // the widget gallery instead of a level
    std::string screenshot;         // a PNG of the window written after `after` seconds
    std::optional<double> after;    // seconds of game time before the screenshot (or the end of a headless run)
    bool headless = false;          // no window
    bool software = false;          // draw with the software renderer
    std::string dumpState;          // the level's state as JSON, at exit and on SIGUSR1
    std::string capture;            // a PNG of the window written on SIGUSR2
    bool help = false;

    // Parses argv; on a bad option returns nothing and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
