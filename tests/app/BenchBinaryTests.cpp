// `popline bench` through the real binary: a tiny comparison under a private X server prints a
// table with a figure in every row, and without a display it says so and fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

using BenchRun = testing_support::ShellResult;
using testing_support::ShellQuote;

// The environment is put into the command unquoted, because it may hold several assignments or a
// whole env command that the shell must split. The binary's path and the arguments are quoted, so
// each reaches the program as one word.
BenchRun Bench(const TempFolder& folder, const std::string& environment, const std::vector<std::string>& arguments) {
    std::string command = environment + " " + ShellQuote(POPLINE_BINARY) + " bench";
    for (const auto& argument : arguments) command += " " + ShellQuote(argument);
    return testing_support::RunShell(command, folder.Path());
}

bool HasXvfb() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

// A private X server for one test, ended with it.
class PrivateDisplay {
public:
    PrivateDisplay() {
        // Xvfb picks a free display itself and writes its number (-displayfd), so servers started
        // together by tests running side by side never share one.
        int ends[2];
        if (pipe(ends) != 0) return;
        server = fork();
        if (server == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        char c = 0;
        while (server > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
        for (int wait = 0; wait < 200; ++wait) {
            if (fs::exists("/tmp/.X11-unix/X" + number)) {
                name = ":" + number;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~PrivateDisplay() {
        if (server <= 0) return;
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The display in the form ":123", ready for DISPLAY; empty when no server came up.
    std::string name;

private:
    pid_t server = -1;
};

// "12.345", or with `suffix` after it ("1.23x"): a figure the table printed, not a dash.
bool IsFigure(const std::string& text, const std::string& suffix = "") {
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits = text.substr(0, text.size() - suffix.size());
    const size_t point = digits.find('.');
    if (point == std::string::npos || point == 0 || point + 1 == digits.size()) return false;
    return digits.find_first_not_of("0123456789.") == std::string::npos &&
           digits.find('.', point + 1) == std::string::npos;
}

// The figure columns of the table row that starts with `label` in the block of `renderer`.
std::vector<std::string> RowFigures(const std::string& out, const std::string& renderer, const std::string& label) {
    const size_t block = out.find(renderer + " renderer (");
    if (block == std::string::npos) return {};
    std::istringstream lines(out.substr(block));
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // means "starts with". The leading spaces in a label count.
        if (line.rfind(label, 0) != 0) continue;
        std::istringstream fields(line.substr(label.size()));
        std::vector<std::string> figures;
        // What follows the label is split at blanks, so a label has to be given whole: a word left
        // out of it would be counted as a figure.
        for (std::string field; fields >> field;) figures.push_back(field);
        return figures;
    }
    return {};
}

TEST(BenchBinary, ATinyComparisonPrintsEveryRowWithFiguresForBothRenderers) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no private X server could be started";
    TempFolder folder;
    const BenchRun run = Bench(folder, "DISPLAY=" + display.name + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0",
                               {"--seconds", "0.5", "--frames", "30", "--level", "2", "--rounds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("2 rounds (medians)"), std::string::npos) << run.out;
    for (const std::string renderer : {"accelerated", "software"}) {
        SCOPED_TRACE(renderer);
        // floor, level 1 and its ratio, level 2 and its ratio.
        for (const std::string label : {"first presented frame ms", "CPU idling, % of a core", "peak memory MB",
                                        "frame ms, median", "frame ms, p99"}) {
            SCOPED_TRACE(label);
            const std::vector<std::string> figures = RowFigures(run.out, renderer, label);
            ASSERT_EQ(figures.size(), 5u) << run.out;
            for (size_t i : {0u, 1u, 3u}) EXPECT_TRUE(IsFigure(figures[i])) << figures[i];
            for (size_t i : {2u, 4u}) EXPECT_TRUE(IsFigure(figures[i], "x")) << figures[i];
        }
        // The game's own phases have no floor figure and no ratio.
        for (const std::string label : {"  update ms, median", "  tweens ms, p99", "  draw-list build ms, med"}) {
            SCOPED_TRACE(label);
            const std::vector<std::string> figures = RowFigures(run.out, renderer, label);
            ASSERT_EQ(figures.size(), 3u) << run.out;
            EXPECT_EQ(figures[0], "-");
            EXPECT_TRUE(IsFigure(figures[1])) << figures[1];
            EXPECT_TRUE(IsFigure(figures[2])) << figures[2];
        }
    }
    // Each column says how to get its figures again.
    EXPECT_NE(run.out.find(" bench --floor --seconds 0.5 --frames 30 --software"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" bench --game --level 2 --seconds 0.5 --frames 30"), std::string::npos) << run.out;
}

TEST(BenchBinary, TheHomeMenuGetsAColumnOfItsOwn) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no private X server could be started";
    TempFolder folder;
    const BenchRun run = Bench(folder, "DISPLAY=" + display.name + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0",
                               {"--seconds", "0.5", "--frames", "30", "--menu", "--accelerated"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("the floor and level 1 and the home menu"), std::string::npos) << run.out;
    // floor, level 1 and its ratio, the home menu and its ratio.
    const std::vector<std::string> figures = RowFigures(run.out, "accelerated", "CPU idling, % of a core");
    ASSERT_EQ(figures.size(), 5u) << run.out;
    EXPECT_TRUE(IsFigure(figures[3])) << figures[3];
    EXPECT_TRUE(IsFigure(figures[4], "x")) << figures[4];
    EXPECT_NE(run.out.find(" bench --game --menu --seconds 0.5 --frames 30"), std::string::npos) << run.out;
}

TEST(BenchBinary, WithoutADisplayItSaysSoAndFails) {
    TempFolder folder;
    // SDL's own choice of an invisible driver counts as no display too.
    const BenchRun run =
        Bench(folder, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", {"--seconds", "0.5", "--frames", "30"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("no window can be opened here"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Xvfb"), std::string::npos) << run.err;
}

TEST(BenchBinary, RefusesBadOptionsWithTheUsage) {
    TempFolder folder;
    const BenchRun run = Bench(folder, "", {"--frames", "0"});
    // Status 2 stands for a wrong command line, apart from the 3 expected when no window can be
    // opened.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--frames needs a number of frames"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: popline bench"), std::string::npos) << run.err;
}

}  // namespace
