#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of `popline bench`: with neither --game nor --floor it compares the game with the
// floor, running one child process of itself per measurement; with one of them it is that child.
struct BenchOptions {
    enum class Target { Compare, Game, Floor };
    enum class Renderers { Both, Accelerated, Software };
    Target target = Target::Compare;
    Renderers renderers = Renderers::Both;  // a child draws with the accelerated one unless Software
    int level = 1;                          // a comparison measures level 1 and this one
    double seconds = 10.0;                  // idling time over which the CPU is measured
    int frames = 1000;                      // frames whose times are measured
    int rounds = 1;                         // a comparison's alternations of floor and game
    bool menu = false;                      // also (the game alone: only) the home menu, idling
    std::optional<int64_t> startedAt;       // steady-clock nanoseconds the parent started the child at
    std::string dataDir;
    std::string contentDir;
    bool help = false;

    static std::optional<BenchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};

// The game's command-line options.
struct CommandLine {
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    int level = 1;                // 1-based position in the level catalogue
    bool levelChosen = false;     // --level was given: straight into that level, no splash or menu
    bool uiGallery = false;       // the widget gallery instead of a level
    std::string screenshot;       // a PNG of the window written after `after` seconds
    std::optional<double> after;  // seconds of game time before the screenshot (or the end of a headless run)
    bool headless = false;        // no window
    bool software = false;        // draw with the software renderer
    int windowWidth = 540;        // the window's size in points (--window WxH)
    int windowHeight = 960;
    std::string dumpState;  // the level's state as JSON, at exit and on SIGUSR1
    std::string capture;    // a PNG of the window written on SIGUSR2
    bool dev = false;       // a development run: developer keys and debug switches act
    bool help = false;

    // Parses argv; on a bad option returns nothing and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
