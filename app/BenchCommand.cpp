#include "app/BenchCommand.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/FrameProbe.h"
#include "app/GameWindowApp.h"
#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/MainScene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// When this process began running its own code; a child started by the comparison is given the
// moment its parent forked instead, which also counts loading the program.
const Clock::time_point kProgramStart = Clock::now();

constexpr int kFramesPerSecond = 60;
// How long the home menu is given to stand after the splash hands over, before it is measured.
constexpr double kMenuSettleSeconds = 1.5;
const engine::Color kFloorBackground = engine::Color::FromHex(0xCFE6F2FF);  // the game's own

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// User plus system time of the whole process, summed over its threads, so a difference of two
// readings can exceed the wall time between them.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& value) { return static_cast<double>(value.tv_sec) + value.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The most resident memory this process ever had, in megabytes (VmHWM; getrusage where the
// process status cannot be read).
double PeakMemoryMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value is in kilobytes and follows the six characters of "VmHWM:"; strtod skips the
        // blanks before the number and stops at the unit. 51200 kB gives 50.0.
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, hence the same division as above.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The columns of one frame's timing, in the order they are printed.
enum Phase { kFrame, kUpdate, kRoutines, kTweens, kBuild, kExecute, kPresent, kRest, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseKeys = {"frame", "update",  "routines", "tweens",
                                                             "build", "execute", "present",  "rest"};

// Nearest-rank percentile of a sorted list.
double Percentile(const std::vector<double>& sorted, double fraction) {
    // A column without samples prints as 0 instead of indexing an empty list.
    if (sorted.empty()) return 0.0;
    // With 10 samples, 0.5 gives rank 5, the fifth smallest at index 4, and 0.99 gives 9.9,
    // rounded up to rank 10, the largest.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Ranks count from 1; the lower clamp keeps the subtraction from wrapping below index 0.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Measures one run: the first present, the CPU over the idling window that starts there, the
// times of the frames after it, and the peak memory at the end.
class BenchRecorder : public FrameProbe {
public:
    // A start time handed over by a parent process is a steady-clock reading in nanoseconds. It
    // can be compared with this process's own readings because on Linux that clock is shared by
    // the processes of one machine.
    BenchRecorder(const BenchOptions& options, bool game)
        : origin(options.startedAt ? Clock::time_point(std::chrono::nanoseconds(*options.startedAt)) : kProgramStart),
          idleSeconds(options.seconds),
          frameCount(static_cast<size_t>(options.frames)),
          game(game) {
        // Room for the full count is taken up front, so no column reallocates while frames are
        // being timed.
        for (auto& column : samples) column.reserve(frameCount);
    }

    // Hands out the recorder's own record. Presented reads it on the next call, so a frame's
    // phases must be written before that frame is reported.
    engine::FramePhaseTimes* PhaseSink() override { return &phases; }

    // Told before each frame is counted; the idling and frame figures start once it says true
    // (the home menu: once the splash has handed over and the menu stands). None: at once.
    std::function<bool()> ready;

    bool Presented(double build, double execute, double present) override {
        const Clock::time_point now = Clock::now();
        if (!firstFrameMs) {
            // The first frame pays for start-up work that the idling and frame figures leave out.
            firstFrameMs = Seconds(now - origin) * 1000.0;
        }
        if (!idleStarted) {
            if (ready && !ready()) return false;
            idleStarted = true;
            idleStart = now;
            cpuAtIdleStart = CpuSeconds();
            return false;
        }
        if (!cpuPercent) {
            ++idleFrames;
            const double idled = Seconds(now - idleStart);
            if (idled >= idleSeconds) {
                cpuPercent = (CpuSeconds() - cpuAtIdleStart) / idled * 100.0;
                framesPerSecond = static_cast<double>(idleFrames) / idled;
            }
        }
        if (samples[kFrame].size() < frameCount) {
            // The engine's draw phase is the build and the execution, timed apart by the window
            // (and the floor's whole frame, which has no engine).
            const std::array<double, kPhaseCount> frame = {
                phases.update + phases.routines + phases.tweens + build + execute + phases.rest + present,
                phases.update,
                phases.routines,
                phases.tweens,
                build,
                execute,
                present,
                phases.rest};
            for (size_t i = 0; i < kPhaseCount; ++i) samples[i].push_back(frame[i] * 1000.0);
        }
        return cpuPercent && samples[kFrame].size() >= frameCount;
    }

    // Writes one line per figure: "bench: ", a key, then one or two numbers. For the phases these
    // are the median and the 99th percentile, which the reader stores at index 0 and 1. A figure
    // the run ended too early to take prints as 0.0.
    void Print() {
        std::printf("bench: first-frame-ms %.1f\n", firstFrameMs.value_or(0.0));
        std::printf("bench: cpu-percent %.1f\n", cpuPercent.value_or(0.0));
        std::printf("bench: fps %.1f\n", framesPerSecond);
        // This is a high-water mark, so it can be read at the end, after memory has been given
        // back.
        std::printf("bench: peak-memory-mb %.1f\n", PeakMemoryMegabytes());
        for (size_t i = 0; i < kPhaseCount; ++i) {
            // The floor has no engine: only its clearing (execute) and present are its own.
            if (!game && i != kFrame && i != kExecute && i != kPresent) continue;
            std::vector<double> sorted = samples[i];
            std::sort(sorted.begin(), sorted.end());
            std::printf("bench: %s-ms %.3f %.3f\n", kPhaseKeys[i], Percentile(sorted, 0.5), Percentile(sorted, 0.99));
        }
        std::fflush(stdout);
    }

private:
    Clock::time_point origin;
    double idleSeconds;
    size_t frameCount;
    bool game;
    engine::FramePhaseTimes phases;
    std::optional<double> firstFrameMs;
    bool idleStarted = false;
    // Empty while the idling window is open; once set, neither it nor framesPerSecond changes
    // again.
    std::optional<double> cpuPercent;
    double framesPerSecond = 0.0;
    Clock::time_point idleStart;
    double cpuAtIdleStart = 0.0;
    size_t idleFrames = 0;
    // One column per Phase, in milliseconds and in the order the frames came.
    std::array<std::vector<double>, kPhaseCount> samples;
};

// Printed together with exit code 3. It ends in a newline, so callers add none.
constexpr const char* kNoWindow =
    "no window can be opened here (no display?); run it on a display or under Xvfb, e.g.\n"
    "  xvfb-run -s '-screen 0 1280x1024x24' popline bench\n";

// A save folder of the run's own, so measuring never touches a player's progress.
struct ScratchFolder {
    // Stays empty if the folder could not be made; callers test for that before using it.
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "popline-bench-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the six X's in place, so the
        // pattern is a usable path only after success.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

int RunGame(const BenchOptions& options, const std::string& builtSoundsFolder) {
    ScratchFolder scratch;
    CommandLine game;
    game.level = options.level;
    game.levelChosen = !options.menu;  // the level itself, not the splash and the menu before it
    game.software = options.renderers == BenchOptions::Renderers::Software;
    game.contentDir = options.contentDir;
    game.dataDir = options.dataDir.empty() ? scratch.path.string() : options.dataDir;
    if (game.dataDir.empty()) {
        std::fprintf(stderr, "popline bench: no temporary save folder can be made; give --data-dir\n");
        return 1;
    }
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = game.dataDir;
    engineOptions.contentDir = game.contentDir;
    engineOptions.seed = 1;  // the same level every run
    engineOptions.randomSeed = false;
    engine::Engine engine(engineOptions);
    GameWindowApp app(engine, game);
    app.builtSoundsFolder = builtSoundsFolder;
    BenchRecorder recorder(options, true);
    if (options.menu) {
        // The menu stands a moment after the splash hands over (its strip scrolls into place).
        recorder.ready = [&engine, since = std::optional<double>()]() mutable {
            if (engine.Scenes().GetActiveScene().Name() != Veltrasko::MainScene::kName) return false;
            const double now = engine.GetTime().unscaledTime;
            if (!since) since = now;
            return now - *since >= kMenuSettleSeconds;
        };
    }
    app.probe = &recorder;
    const int code = app.Run();
    if (code == 3) {
        std::fprintf(stderr, "popline bench: %s", kNoWindow);
        return 3;
    }
    if (code != 0) return code;
    recorder.Print();
    return 0;
}

int RunFloor(const BenchOptions& options) {
    BenchRecorder recorder(options, false);
    {
        platform::SdlWindow window;
        platform::SdlWindow::Options windowOptions;
        windowOptions.forceSoftware = options.renderers == BenchOptions::Renderers::Software;
        if (!window.Open(windowOptions)) {
            std::fprintf(stderr, "popline bench: %s", kNoWindow);
            return 3;
        }
        std::printf("popline: drawing with the %s renderer%s\n", window.RendererName().c_str(),
                    window.IsSoftware() ? " (software)" : "");
        SDL_Renderer* renderer = SDL_GetRenderer(window.Handle());
        Clock::time_point nextFrame = Clock::now();
        const auto frameLength =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
        bool running = true;
        while (running) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
            }
            // The same letterboxed area as the game's window.
            int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
            SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
            SDL_GetWindowSize(window.Handle(), &pointsW, &pointsH);
            const platform::Letterbox box = platform::Letterbox::Fit({pixelsW, pixelsH}, {pointsW, pointsH});
            const Clock::time_point start = Clock::now();
            window.Renderer().BeginFrame({box.offset.x, box.offset.y, box.size.x, box.size.y}, kFloorBackground);
            const Clock::time_point cleared = Clock::now();
            window.Renderer().Present();
            if (recorder.Presented(0.0, Seconds(cleared - start), Seconds(Clock::now() - cleared))) break;
            // The game's frame pacing: after a long frame, count again instead of racing to catch up.
            nextFrame += frameLength;
            if (nextFrame < Clock::now()) nextFrame = Clock::now() + frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    recorder.Print();
    return 0;
}

// ---- The comparison ----------------------------------------------------------

struct Measured {
    std::map<std::string, std::vector<double>> values;  // "cpu-percent" -> {20.1}, "frame-ms" -> {median, p99}
    // The word after "drawing with the " in the child's output; empty if no such line came.
    std::string renderer;
    // Text for the reader to copy, not what is executed.
    std::string command;
};

// Quotes for a POSIX shell. A single quote cannot stand inside single quotes, so it closes them,
// adds an escaped quote and opens them again: it's becomes 'it'\''s'. Text with none of the listed
// characters is returned as it is.
std::string Quote(const std::string& text) {
    if (text.find_first_of(" '\"\\$") == std::string::npos) return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs this binary with the arguments and reads its "bench:" lines; the exit code on failure.
int RunChild(const std::string& binary, const std::vector<std::string>& arguments, Measured& measured) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::fprintf(stderr, "popline bench: no pipe to a measurement: %s\n", std::strerror(errno));
        return 1;
    }
    std::vector<std::string> full = arguments;
    const int64_t startedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    full.push_back("--started-at");
    full.push_back(std::to_string(startedAt));
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "popline bench: no measurement can be started: %s\n", std::strerror(errno));
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return 1;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        std::string zero = binary;
        argv.push_back(zero.data());
        for (auto& argument : full) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        std::fprintf(stderr, "popline bench: %s cannot be run again: %s\n", binary.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code != 0) return code;
    std::istringstream lines(output);
    const std::string drawing = "popline: drawing with the ";
    for (std::string line; std::getline(lines, line);) {
        // Which SDL renderer the window got, as the game and the floor both say.
        if (line.rfind(drawing, 0) == 0)
            measured.renderer = line.substr(drawing.size(), line.find(' ', drawing.size()) - drawing.size());
        if (line.rfind("bench: ", 0) != 0) continue;
        std::istringstream fields(line.substr(7));
        std::string key;
        fields >> key;
        for (double value; fields >> value;) measured.values[key].push_back(value);
    }
    if (!measured.values.count("frame-ms") || !measured.values.count("cpu-percent")) {
        std::fprintf(stderr, "popline bench: a measurement printed no figures\n");
        return 1;
    }
    return 0;
}

// One figure per key and place: the median of the rounds' (the mean of the middle two for an
// even count).
Measured MedianOf(const std::vector<Measured>& rounds) {
    // The first round supplies the keys, the renderer and the command, so the list must not be
    // empty. Its figures are then overwritten one by one.
    Measured result = rounds.front();
    for (auto& [key, figures] : result.values) {
        for (size_t index = 0; index < figures.size(); ++index) {
            std::vector<double> values;
            for (const Measured& round : rounds) {
                auto found = round.values.find(key);
                // A round without this figure is passed over. The first round has it by
                // construction, so values holds at least one entry and the even case below has
                // two.
                if (found != round.values.end() && found->second.size() > index) values.push_back(found->second[index]);
            }
            std::sort(values.begin(), values.end());
            const size_t middle = values.size() / 2;
            // 3, 1, 2 sorts to 1, 2, 3 and gives 2; 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5, so a
            // single outlier hardly counts.
            figures[index] = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
        }
    }
    return result;
}

// A figure that was not printed shows as "-", such as the floor's update time.
std::string Figure(const Measured& measured, const std::string& key, size_t index, int decimals) {
    auto found = measured.values.find(key);
    if (found == measured.values.end() || found->second.size() <= index) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, found->second[index]);
    return text;
}

// The game's figure as a multiple of the floor's: 0.6 against 0.2 gives "3.00x". A missing figure
// or a floor of zero gives "-" instead of a division by zero.
std::string Ratio(const Measured& game, const Measured& floor, const std::string& key, size_t index) {
    auto g = game.values.find(key), f = floor.values.find(key);
    if (g == game.values.end() || f == floor.values.end() || g->second.size() <= index || f->second.size() <= index ||
        f->second[index] <= 0.0) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", g->second[index] / f->second[index]);
    return text;
}

std::string Machine() {
    std::string model = "an unknown processor";
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            // Skips the colon and the blank after it. The first matching line is enough, as the
            // file repeats it for each logical processor.
            if (colon != std::string::npos) model = line.substr(colon + 2);
            break;
        }
    }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " hardware threads";
}

int RunCompare(const BenchOptions& options) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string binary = length > 0 ? std::string(self, static_cast<size_t>(length)) : "popline";
    ScratchFolder scratch;
    if (scratch.path.empty() && options.dataDir.empty()) {
        std::fprintf(stderr, "popline bench: no temporary save folder can be made; give --data-dir\n");
        return 1;
    }
    const std::string dataDir = options.dataDir.empty() ? scratch.path.string() : options.dataDir;

    std::vector<BenchOptions::Renderers> renderers;
    if (options.renderers != BenchOptions::Renderers::Software)
        renderers.push_back(BenchOptions::Renderers::Accelerated);
    if (options.renderers != BenchOptions::Renderers::Accelerated)
        renderers.push_back(BenchOptions::Renderers::Software);
    std::vector<int> levels = {1};
    if (options.level != 1) levels.push_back(options.level);
    // Level 0 stands for the home menu.
    if (options.menu) levels.push_back(0);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", options.seconds);
    const bool twoLevels = options.level != 1;
    std::printf("popline bench: the floor and level%s %s%s, %s s idling, %d frames timed, %d round%s (medians); %s\n",
                twoLevels ? "s 1 and" : "", twoLevels ? std::to_string(options.level).c_str() : "1",
                options.menu ? " and the home menu" : "", seconds, options.frames, options.rounds,
                options.rounds == 1 ? "" : "s", Machine().c_str());
    for (const auto renderer : renderers) {
        const bool software = renderer == BenchOptions::Renderers::Software;
        std::vector<std::string> common = {"--seconds", seconds, "--frames", std::to_string(options.frames)};
        if (software) common.push_back("--software");
        if (!options.contentDir.empty()) {
            common.push_back("--content-dir");
            common.push_back(options.contentDir);
        }
        // Floor and game alternate, round after round, so a machine that slows down or speeds up
        // meanwhile weighs on both; each figure is the median over the rounds.
        std::vector<std::string> names = {"floor"};
        for (int level : levels) names.push_back(level == 0 ? "home menu" : "level " + std::to_string(level));
        std::vector<std::vector<Measured>> taken(names.size());
        auto measure = [&](std::vector<std::string> arguments, size_t slot) {
            arguments.insert(arguments.end(), common.begin(), common.end());
            Measured measured;
            // The save folder is a temporary one; someone reproducing a figure needs none.
            measured.command = Quote(binary) + " bench";
            for (const auto& argument : arguments) measured.command += " " + Quote(argument);
            std::vector<std::string> full = {"bench"};
            full.insert(full.end(), arguments.begin(), arguments.end());
            if (arguments.front() == "--game") {
                full.push_back("--data-dir");
                full.push_back(dataDir);
            }
            const int code = RunChild(binary, full, measured);
            if (code == 3) {
                std::fprintf(stderr, "popline bench: %s", kNoWindow);
                return code;
            }
            if (code != 0) {
                std::fprintf(stderr, "popline bench: the measurement failed (exit code %d): %s\n", code,
                             measured.command.c_str());
                return code;
            }
            taken[slot].push_back(std::move(measured));
            return 0;
        };
        for (int round = 0; round < options.rounds; ++round) {
            if (int code = measure({"--floor"}, 0)) return code == 3 ? 3 : 1;
            for (size_t i = 0; i < levels.size(); ++i) {
                const std::vector<std::string> game =
                    levels[i] == 0 ? std::vector<std::string>{"--game", "--menu"}
                                   : std::vector<std::string>{"--game", "--level", std::to_string(levels[i])};
                if (int code = measure(game, i + 1)) {
                    return code == 3 ? 3 : 1;
                }
            }
        }
        std::vector<Measured> runs;
        for (const auto& rounds : taken) runs.push_back(MedianOf(rounds));
        const Measured& floor = runs.front();
        std::printf("\n%s renderer (%s)\n", software ? "software" : "accelerated", floor.renderer.c_str());
        std::printf("%-26s", "measure");
        for (size_t i = 0; i < runs.size(); ++i) {
            std::printf(" %12s", names[i].c_str());
            if (i > 0) std::printf(" %8s", "x floor");
        }
        std::printf("\n");
        struct Row {
            const char* label;
            const char* key;
            size_t index;
            int decimals;
            bool ratio;
        };
        const std::vector<Row> rows = {
            {"first presented frame ms", "first-frame-ms", 0, 1, true},
            {"CPU idling, % of a core", "cpu-percent", 0, 1, true},
            {"frames per second idling", "fps", 0, 1, true},
            {"peak memory MB", "peak-memory-mb", 0, 1, true},
            {"frame ms, median", "frame-ms", 0, 3, true},
            {"frame ms, p99", "frame-ms", 1, 3, true},
            {"  update ms, median", "update-ms", 0, 3, false},
            {"  update ms, p99", "update-ms", 1, 3, false},
            {"  routines ms, median", "routines-ms", 0, 3, false},
            {"  routines ms, p99", "routines-ms", 1, 3, false},
            {"  tweens ms, median", "tweens-ms", 0, 3, false},
            {"  tweens ms, p99", "tweens-ms", 1, 3, false},
            {"  draw-list build ms, med", "build-ms", 0, 3, false},
            {"  draw-list build ms, p99", "build-ms", 1, 3, false},
            {"  draw execution ms, med", "execute-ms", 0, 3, true},
            {"  draw execution ms, p99", "execute-ms", 1, 3, true},
            {"  present ms, median", "present-ms", 0, 3, true},
            {"  present ms, p99", "present-ms", 1, 3, true},
            {"  rest of the step, med", "rest-ms", 0, 3, false},
            {"  rest of the step, p99", "rest-ms", 1, 3, false},
        };
        for (const Row& row : rows) {
            std::printf("%-26s", row.label);
            for (size_t i = 0; i < runs.size(); ++i) {
                std::printf(" %12s", Figure(runs[i], row.key, row.index, row.decimals).c_str());
                if (i > 0) std::printf(" %8s", row.ratio ? Ratio(runs[i], floor, row.key, row.index).c_str() : "");
            }
            std::printf("\n");
        }
        std::printf("commands:\n");
        for (size_t i = 0; i < runs.size(); ++i)
            std::printf("  %-9s %s\n", (names[i] + ":").c_str(), runs[i].command.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int RunBench(const std::vector<std::string>& arguments, const std::string& builtSoundsFolder) {
    std::string error;
    // An empty result means error has been filled in.
    const auto options = BenchOptions::Parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "popline bench: %s\n%s", error.c_str(), BenchOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(BenchOptions::Usage(), stdout);
        // Help that could not be written, to a full disk for example, counts as a failure.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    switch (options->target) {
        case BenchOptions::Target::Game: return RunGame(*options, builtSoundsFolder);
        case BenchOptions::Target::Floor: return RunFloor(*options);
        case BenchOptions::Target::Compare: break;
    }
    return RunCompare(*options);
}
