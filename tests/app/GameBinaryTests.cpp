// The real binary on damaged input: every case is one clear message on standard error and an
// exit code that is not success, and nothing is written where nobody asked for it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

using GameRun = testing_support::ShellResult;
using testing_support::ShellQuote;

// Runs the game in `folder` (its working folder) with the arguments; stdout goes to `stdoutTo`
// when given.
GameRun Popline(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& stdoutTo = {}) {
    // The && keeps the game from starting in the wrong folder when cd fails. A relative binary
    // path would be resolved after the cd, inside the test's folder.
    std::string command = "cd " + ShellQuote(folder.Path()) + " && " + ShellQuote(POPLINE_BINARY);
    // Each argument is quoted by itself, so spaces and shell characters in a path cannot split it.
    for (const auto& argument : arguments) command += " " + ShellQuote(argument);
    return testing_support::RunShell(command, folder.Path(), stdoutTo);
}

// A copy of the repository's content in `folder`/content, to damage.
fs::path CopyContent(const TempFolder& folder) {
    // Damage is done to this copy only, and the repository's own content stays as it is for the
    // next case.
    const fs::path copy = folder / "content";
    fs::copy(POPLINE_CONTENT, copy, fs::copy_options::recursive);
    return copy;
}

// Changes the first occurrence only. If the text is not found, the assertion fails the test but
// leaves just this function, so the caller goes on with the undamaged file.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = TempFolder::ReadFile(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    TempFolder::WriteFile(file, text);
}

// One run of the game and what it must answer. In these tables exit code 2 goes with input refused
// at the start, and 1 with a failure while running.
struct Case {
    const char* name;
    std::function<void(const TempFolder&)> damage;  // may be empty
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> saying;  // fragments of standard error
};

// Runs one case in a fresh temporary folder: first the damage, then the "@/" names are turned into
// real paths, then the game. The order matters, since the game must find the damaged files already
// in place.
void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // An empty std::function tests false, and calling one would throw.
    if (c.damage) c.damage(folder);
    std::vector<std::string> arguments;
    // Taken by value because it may be rewritten. "@/data" loses its first two characters and
    // becomes the case folder's path followed by data.
    for (std::string argument : c.arguments) {
        // "@/x" names x inside the case's own folder.
        if (argument.rfind("@/", 0) == 0) argument = (folder / argument.substr(2)).string();
        arguments.push_back(argument);
    }
    const GameRun run = Popline(folder, arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    for (const auto& fragment : c.saying) EXPECT_NE(run.err.find(fragment), std::string::npos) << run.err;
    // A run that went wrong never leaves a save folder of its own in the working folder.
    EXPECT_FALSE(fs::exists(folder / "popline-data"));
}

// The short time limit also keeps a case brief if the game wrongly accepts its input and starts to
// run.
const std::vector<std::string> kHeadless = {"--headless", "--after", "0.2"};

// The first list is taken by value, so kHeadless can be passed again and again without growing.
// Calls can be nested to join three lists.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(GameBinary, RefusesOptionsThatMakeNoSense) {
    const Case cases[] = {
        {"endless run",
         {},
         {"--headless", "--after", "inf"},
         2,
         {"--after needs a number of seconds from 0 to 3600, not 'inf'"}},
        {"run beyond an hour", {}, {"--headless", "--after", "1e9"}, 2, {"not '1e9'"}},
        {"negative run", {}, {"--headless", "--after", "-0.5"}, 2, {"not '-0.5'"}},
        {"no number", {}, {"--headless", "--after", "nan"}, 2, {"not 'nan'"}},
        {"level 0", {}, With(kHeadless, {"--level", "0"}), 2, {"--level needs a level number from 1"}},
        {"a level beyond the catalogue",
         {},
         With(kHeadless, {"--level", "99", "--data-dir", "@/data"}),
         2,
         {"there is no level 99; the catalogue has 6"}},
        {"empty data folder name",
         {},
         With(kHeadless, {"--data-dir", ""}),
         2,
         {"--data-dir needs a folder, not an empty name"}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(GameBinary, RefusesADataFolderItCannotUse) {
    auto file = [](const TempFolder& folder) { TempFolder::WriteFile(folder / "taken", "x"); };
    const Case cases[] = {
        {"a file",
         file,
         With(kHeadless, {"--data-dir", "@/taken"}),
         2,
         {"cannot use ", "taken as the data folder: it is a file, not a folder"}},
        {"below a file",
         file,
         With(kHeadless, {"--data-dir", "@/taken/data"}),
         2,
         {"cannot create the data folder ", "taken/data"}},
        {"relative, below a file",
         file,
         With(kHeadless, {"--data-dir", "taken/data"}),
         2,
         {"cannot create the data folder taken/data"}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(GameBinary, RefusesOutputFilesItCannotWrite) {
    auto fifo = [](const TempFolder& folder) { ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0); };
    auto subfolder = [](const TempFolder& folder) { fs::create_directory(folder / "sub"); };
    const std::vector<std::string> data = {"--data-dir", "@/data"};
    const Case cases[] = {
        {"dump into a missing folder",
         {},
         With(With(kHeadless, data), {"--dump-state", "@/missing/state.json"}),
         2,
         {"--dump-state ", "missing/state.json: the folder ", "does not exist"}},
        {"dump onto a folder",
         subfolder,
         With(With(kHeadless, data), {"--dump-state", "@/sub"}),
         2,
         {"is a folder, not a file the game may replace"}},
        {"dump into a pipe",
         fifo,
         With(With(kHeadless, data), {"--dump-state", "@/pipe"}),
         2,
         {"is a pipe, not a file the game may replace"}},
        // Checked before a window is needed, so these need no display.
        {"capture into a missing folder",
         {},
         With(data, {"--capture", "@/missing/frame.png"}),
         2,
         {"--capture ", "does not exist"}},
        {"screenshot onto a folder",
         subfolder,
         With(data, {"--screenshot", "@/sub", "--after", "0.1"}),
         2,
         {"--screenshot ", "is a folder"}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(GameBinary, ADumpThatFailsWhileRunningFailsTheRun) {
    // The name itself is fine, but the file is written under a longer name beside it and renamed,
    // which the file system refuses: the failure only shows once the game writes.
    const Case c{"a name too long to write aside",
                 {},
                 With(kHeadless, {"--data-dir", "@/data", "--dump-state", "@/" + std::string(250, 'd')}),
                 1,
                 {"popline: the state cannot be written to "}};
    Check(c);
}

TEST(GameBinary, RefusesToStartOnAnyContentFault) {
    // Each damages one file of a copy of the content; the game must name the file and the place.
    auto damage = [](std::function<void(const fs::path&)> change) {
        return [change](const TempFolder& folder) { change(CopyContent(folder)); };
    };
    const std::vector<std::string> run = With(kHeadless, {"--data-dir", "@/data", "--content-dir", "@/content"});
    const Case cases[] = {
        {"an unknown colour",
         damage([](const fs::path& content) {
             Replace(content / "levels/level03.json", "\"Yellow\", \"Red\", \"Blue\"", "\"Yelow\", \"Red\", \"Blue\"");
         }),
         run,
         2,
         {"has 1 fault; the game does not start", "level03.json: /levelInfoData/0/stickmanData/stickmanColors/0"}},
        {"a budget of the wrong type",
         damage([](const fs::path& content) {
             Replace(content / "levels/level02.json", "\"moveCount\": 7", "\"moveCount\": \"seven\"");
         }),
         run,
         2,
         {"level02.json: /moveCount"}},
        {"a truncated level",
         damage([](const fs::path& content) {
             const std::string text = TempFolder::ReadFile(content / "levels/level04.json");
             TempFolder::WriteFile(content / "levels/level04.json", text.substr(0, text.size() / 2));
         }),
         run,
         2,
         {"level04.json: /"}},
        {"a level that is a folder",
         damage([](const fs::path& content) {
             fs::remove(content / "levels/level05.json");
             fs::create_directory(content / "levels/level05.json");
         }),
         run,
         2,
         {"/levels/4"}},
        {"a missing level",
         damage([](const fs::path& content) { fs::remove(content / "levels/level06.json"); }),
         run,
         2,
         {"index.json: /levels/5"}},
        {"a missing layout",
         damage([](const fs::path& content) { fs::remove(content / "layouts/compact.json"); }),
         run,
         2,
         {"/layouts/0", "compact"}},
        {"a layout of the wrong shape",
         damage([](const fs::path& content) {
             Replace(content / "layouts/default.json", "\"spacing\": 1.0", "\"spacing\": [1]");
         }),
         run,
         2,
         {"default.json: /path/spacing"}},
        {"a number beyond a double",
         damage([](const fs::path& content) {
             Replace(content / "levels/level02.json", "\"moveCount\": 7", "\"moveCount\": 1e309");
         }),
         run,
         2,
         {"the game does not start"}},
        {"no index",
         damage([](const fs::path& content) { fs::remove(content / "levels/index.json"); }),
         run,
         2,
         {"index.json"}},
        {"a content folder that does not exist",
         {},
         With(kHeadless, {"--data-dir", "@/data", "--content-dir", "@/none"}),
         2,
         {"the game does not start", "index.json"}},
        // The widget gallery reads the same content and refuses it just the same.
        {"the gallery on faulty content",
         damage([](const fs::path& content) { fs::remove(content / "levels/level06.json"); }),
         With(run, {"--ui-gallery"}),
         2,
         {"the game does not start"}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(GameBinary, AHeadlessRunRepeatsExactly) {
    TempFolder folder;
    std::vector<nlohmann::json> dumps;
    for (int i = 0; i < 2; ++i) {
        const fs::path dump = folder / ("state" + std::to_string(i) + ".json");
        const GameRun run = Popline(folder, {"--headless", "--after", "1.5", "--seed", "7", "--level", "2",
                                             "--data-dir", (folder / "data").string(), "--dump-state", dump.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        dumps.push_back(nlohmann::json::parse(TempFolder::ReadFile(dump)));
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NEAR(dumps[0]["time"].get<double>(), 1.5, 1e-9);
    EXPECT_EQ(dumps[0]["result"], "playing");
    EXPECT_EQ(dumps[0]["spawn"].size(), 3u);
}

TEST(GameBinary, AListOfOptionsThatCannotBeWrittenIsAFailure) {
    TempFolder folder;
    // The same command with a normal output must succeed, so the failure below can only come from
    // where the output goes.
    EXPECT_EQ(Popline(folder, {"--help"}).exitCode, 0);
    // On Linux every write to /dev/full fails for lack of space. Output to a file is usually
    // buffered, so the error may not show until the buffer is flushed, and the game has to notice
    // it even then.
    const GameRun full = Popline(folder, {"--help"}, "/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
}

}  // namespace
