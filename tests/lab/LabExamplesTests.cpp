// Runs `popline lab` on the scenarios in examples/lab and checks what the
// level said: the whole puzzle, end to end, through the real pointer path.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellRun.h"

using nlohmann::json;

namespace {

// What one run of the lab left behind. The exit code starts at -1, which no test expects, until
// Lab fills it in.
struct LabRun {
    int exitCode = -1;
    std::string output;  // standard output, the report
    std::string errors;  // standard error
};

using testing_support::ShellQuote;

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which Replace then reports as text not found.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is on disk before a lab run reads it.
void WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A folder of the test's own under the system's temp folder, removed afterwards.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // mkdtemp needs the six X at the end and overwrites them in place with a unique suffix,
        // hence a writable string that becomes the path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "popline-lab-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        // With an error code remove_all reports trouble there instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// `popline lab ARGUMENTS`, run in `workingFolder`; standard output goes to `stdoutTo` when given.
LabRun Lab(const std::vector<std::string>& arguments, const std::string& workingFolder = ".",
           const std::string& stdoutTo = {}) {
    // A folder for this one run's captured output, separate from a scratch folder the caller may
    // hold. It goes when the function returns, after the texts have been copied into the result.
    Scratch scratch;
    // The folder is changed first, and the lab does not start if that fails. A relative binary
    // path would be looked up from the new folder, so POPLINE_BINARY has to be absolute for the
    // tests that pass one.
    std::string command = "cd " + ShellQuote(workingFolder) + " && " + ShellQuote(POPLINE_BINARY) + " lab";
    for (const auto& argument : arguments) command += " " + ShellQuote(argument);
    const testing_support::ShellResult result = testing_support::RunShell(command, scratch.path, stdoutTo);
    LabRun run;
    run.exitCode = result.exitCode;
    run.output = result.out;
    run.errors = result.err;
    return run;
}

LabRun RunLab(const std::string& scenario) { return Lab({scenario}); }

std::string Example(const std::string& name) { return std::string(POPLINE_EXAMPLES) + "/" + name; }

// Output that does not parse fails the test and shows both streams; the empty object lets the
// function return normally instead of ending the test with an exception.
json Report(const LabRun& run) {
    try {
        return json::parse(run.output);
    } catch (const json::parse_error& error) {
        ADD_FAILURE() << "not JSON: " << error.what() << "\n" << run.output << run.errors;
        return json::object();
    }
}

// Plays one of the example scenarios that must go through cleanly: exit code 0 and no faults.
// Tests that expect trouble call Lab or RunLab instead. The checks are EXPECT because the fatal
// ASSERT macros cannot be used in a function that returns a value.
json Play(const std::string& example) {
    const LabRun run = RunLab(Example(example));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Not const on purpose of the next check: on a non-const object, looking up a missing member
    // yields null, so a report without "faults" fails the comparison with the empty array.
    json report = Report(run);
    EXPECT_EQ(report["faults"], json::array()) << example;
    return report;
}

// Keeps the order and the repeats of the events, since callers compare positions and count
// occurrences.
std::vector<std::string> Names(const json& report) {
    std::vector<std::string> names;
    for (const auto& event : report["events"]) names.push_back(event["name"]);
    return names;
}

size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

TEST(LabExamples, ADropAtTheHeadPopsARunAndTheTargetLeaves) {
    const json report = Play("pop-at-the-head.json");
    EXPECT_EQ(report["queue"], json::array({"Red", "Red"}));
    EXPECT_EQ(report["movesLeft"], 4);
    EXPECT_EQ(report["targets"], json({{"Green", 0}}));
    // The nested braces build an array holding one object with two members. Comparing the whole
    // array also proves that the level gave exactly one result.
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_COMPLETED"}, {"afterDrops", 1}}}));
    EXPECT_TRUE(report["settled"]);
    const auto names = Names(report);
    const auto insert = std::find(names.begin(), names.end(), "INSERT_STICKMAN");
    const auto target = std::find(names.begin(), names.end(), "UPDATE_TARGET_UI");
    // Both events must exist before their order means anything; the end iterator would otherwise
    // take part in the comparison. It also means the loop below has something to check for each of
    // the two names.
    ASSERT_NE(insert, names.end());
    ASSERT_NE(target, names.end());
    EXPECT_LT(insert, target);
    for (const auto& event : report["events"]) {
        if (event["name"] == "INSERT_STICKMAN") {
            // The drop arrives at index 0, the head of the queue.
            EXPECT_EQ(event["stickmanList"], json::array({{{"index", 0}, {"color", "Blue"}}}));
        }
        if (event["name"] == "UPDATE_TARGET_UI") {
            EXPECT_EQ(event["paramStickmanColor"], "Green");
        }
    }
    EXPECT_NE(std::find(report["sounds"].begin(), report["sounds"].end(), "destroy_stickman"), report["sounds"].end());
}

TEST(LabExamples, ARemovalChainsWhenTheGapJoinsTheSameColour) {
    const json report = Play("chain.json");
    EXPECT_EQ(report["queue"], json::array({"Green", "Green", "Purple"}));
    EXPECT_EQ(report["movesLeft"], 2);
    // Two moves are left and no result was given: the chain alone neither wins nor loses the
    // level.
    EXPECT_TRUE(report["results"].empty());
    const auto& sounds = report["sounds"];
    // The count is exact: one sound would mean the removal stopped after the first group, without
    // going on to the neighbours that closed up.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "destroy_stickman"), 2);
}

TEST(LabExamples, TheLastMoveWithATargetOpenFailsOnceAndLaterDropsAreRefused) {
    const json report = Play("out-of-moves.json");
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_FAILED"}, {"afterDrops", 1}}}));
    EXPECT_EQ(report["movesLeft"], 0);
    EXPECT_EQ(report["queue"], json::array({"Red", "Blue", "Green", "Blue", "Red"}));
    const auto names = Names(report);
    // The drop after the result is not even picked up.
    EXPECT_EQ(CountOf(names, "INSERT_STICKMAN"), 1u);
    EXPECT_EQ(CountOf(names, "SELECT_STICKMAN"), 1u);
    EXPECT_EQ(CountOf(names, "LEAVE_STICKMAN"), 1u);
    EXPECT_EQ(report["drops"][1]["refused"], "the level is decided");
}

TEST(LabExamples, ARefusedDropGoesBackAndCanBePlayedAgain) {
    const json report = Play("refused-and-retried.json");
    const auto names = Names(report);
    EXPECT_EQ(CountOf(names, "INSERT_STICKMAN"), 1u);
    // Two releases against one insert: the first drop was refused and the second taken.
    EXPECT_EQ(CountOf(names, "LEAVE_STICKMAN"), 2u);
    EXPECT_EQ(report["movesLeft"], 3);
    EXPECT_EQ(report["queue"], json::array({"Red", "Blue", "Green", "Green", "Yellow", "Purple"}));
    // A drop is marked skipped when, for example, no stickman waits at its spawn point. The second
    // drop not being skipped shows that the refused stickman was back in its place to be picked up
    // again.
    EXPECT_FALSE(report["drops"][1].contains("skipped"));
}

TEST(LabExamples, TheTutorialLevelTeachesTwoDropsAndIsWonWithTheThird) {
    const json report = Play("tutorial.json");
    std::vector<std::string> steps;
    for (const auto& event : report["events"]) {
        if (event["name"] == "PLAY_TUTORIAL") steps.push_back(event["paramStr"]);
    }
    // Comparing the whole list checks the order as well, and that the third drop, which wins the
    // level, adds no further step.
    EXPECT_EQ(steps, (std::vector<std::string>{"firstStickmanPlaceCompleted", "secondStickmanPlaceCompleted"}));
    EXPECT_EQ(report["drops"][0]["color"], "Blue");
    EXPECT_EQ(report["drops"][1]["color"], "Yellow");
    EXPECT_EQ(report["drops"][2]["color"], "Red");
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_COMPLETED"}, {"afterDrops", 3}}}));
    EXPECT_EQ(report["queue"], json::array());
}

TEST(LabExamples, EveryShippedLevelIsWonByItsPlannedSolution) {
    // The budgets in docs/content.md were chosen against these solutions; the fourth drop onwards
    // comes from refilled spawn points.
    struct Case {
        const char* scenario;
        int drops;
        int movesLeft;
    };
    const Case cases[] = {
        {"level01.json", 3, 4}, {"level02.json", 3, 4},           {"level03.json", 2, 8}, {"level04.json", 5, 8},
        {"level05.json", 4, 7}, {"level05-sublevel2.json", 4, 7}, {"level06.json", 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const json report = Play(c.scenario);
        EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_COMPLETED"}, {"afterDrops", c.drops}}}));
        EXPECT_EQ(report["drops"].size(), static_cast<size_t>(c.drops));
        EXPECT_EQ(report["movesLeft"], c.movesLeft);
        EXPECT_EQ(report["queue"], json::array());
        EXPECT_EQ(report["warnings"], json::array());
        EXPECT_TRUE(report["settled"]);
    }
    // Each level of the catalogue has its planned solution here.
    const json index = json::parse(ReadWhole(std::string(POPLINE_CONTENT) + "/levels/index.json"));
    for (const auto& name : index["levels"]) {
        EXPECT_TRUE(std::filesystem::exists(Example(name.get<std::string>() + ".json"))) << name;
    }
}

TEST(LabExamples, ARefilledSpawnPointHandsOutItsNewStickman) {
    // Three drops stay in the queue, the spawn points refill, and the next drops from points 0 and
    // 1 take the new Red and Blue, not the Blue and Green standing in the queue.
    const json report = Play("refill.json");
    EXPECT_EQ(report["queue"],
              json::array({"Green", "Blue", "Yellow", "Red", "Purple", "Blue", "Green", "Yellow", "Red", "Blue"}));
    EXPECT_EQ(report["movesLeft"], 4);
    // Drops count from zero, so 3 and 4 are the fourth and fifth, the first two after the refill.
    EXPECT_EQ(report["drops"][3]["color"], "Red");
    EXPECT_EQ(report["drops"][4]["color"], "Blue");
    EXPECT_EQ(CountOf(Names(report), "INSERT_STICKMAN"), 5u);
}

// A copy of the repository's content to change, in the scratch folder.
std::filesystem::path CopyContent(const Scratch& scratch) {
    // Works once per scratch folder: without an overwrite option, copying onto existing files
    // throws. The recursive option is needed for the levels and layouts subfolders.
    const auto copy = scratch.path / "content";
    std::filesystem::copy(POPLINE_CONTENT, copy, std::filesystem::copy_options::recursive);
    return copy;
}

// Changes the first occurrence and fails if there is none, so an edit to the real content that
// alters the quoted text shows up here. The ASSERT leaves this function alone; the calling test
// goes on.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadWhole(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteWhole(file, text);
}

TEST(LabExamples, ADropWhosePressPicksNothingIsAFault) {
    // The first spawn point stands far off the screen, so a press on its stickman lands on nothing.
    Scratch scratch;
    const auto content = CopyContent(scratch);
    Replace(content / "layouts/default.json", "[[-2.5, 0, -3.5]", "[[-40, 0, -3.5]");
    const LabRun run = Lab({"--content-dir", content.string(), Example("level02.json")});
    EXPECT_EQ(run.exitCode, 1);
    const json report = Report(run);
    EXPECT_EQ(report["drops"][0]["fault"], "the press picked up nothing");
    EXPECT_EQ(report["faults"],
              json::array({"/drops/0: the press on the Blue stickman waiting at spawn point 0 picked up nothing"}));
    EXPECT_NE(run.errors.find("level02.json: /drops/0: the press on the Blue stickman"), std::string::npos)
        << run.errors;
    // Not played, so nothing of the level counts it.
    EXPECT_EQ(CountOf(Names(report), "INSERT_STICKMAN"), 2u);
    EXPECT_EQ(report["movesLeft"], 5);
}

TEST(LabExamples, ReadsTheContentFolderItIsGiven) {
    // The lab plays the named level as that folder has it, wherever it is run from.
    Scratch scratch;
    const auto content = CopyContent(scratch);
    Replace(content / "levels/level02.json", "\"moveCount\": 7", "\"moveCount\": 9");
    // Runs from the scratch folder, so the content has to come from the option and not from a path
    // relative to the working folder.
    const LabRun run = Lab({"--content-dir", content.string(), Example("level02.json")}, scratch.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The changed count of 9 less three drops gives 6, while the repository's 7 gives the 4
    // expected below; the two numbers tell which content was read.
    EXPECT_EQ(Report(run)["movesLeft"], 6);
    // Without the option, the repository's content, also from another working folder.
    const LabRun plain = Lab({Example("level02.json")}, scratch.path.string());
    EXPECT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_EQ(Report(plain)["movesLeft"], 4);
}

TEST(LabExamples, AReportThatCannotBeWrittenIsAFailure) {
    // On Linux, writes to /dev/full fail with the error "No space left on device". The same
    // scenario exits with 0 elsewhere, so the 1 below is due to the output alone.
    const LabRun run = Lab({Example("chain.json")}, ".", "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("chain.json: the report cannot be written to standard output (No space left on device)"),
              std::string::npos)
        << run.errors;
}

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(LabExamples, RefusesDamagedScenariosWithTheirFileAndPlace) {
    const std::string level = R"("level": {"moveCount": 5, "levelInfoData": [{"stickmanData": )"
                              R"({"targetColors": ["Red"], "stickmanColors": ["Red", "Blue", "Blue", "Green"]}}]})";
    auto scenario = [&](const std::string& members) { return "{" + level + ", " + members + "}"; };
    struct Case {
        const char* name;
        std::string text;  // the scenario file
        int exitCode;
        std::vector<std::string> saying;  // fragments of standard error
    };
    const Case cases[] = {
        {"an unknown colour in the level",
         R"({"level": {"moveCount": 1, "levelInfoData": [{"stickmanData": )"
         R"({"targetColors": [], "stickmanColors": ["Grey"]}}]}, "drops": []})",
         2,
         {"/level: /levelInfoData/0/stickmanData/stickmanColors/0"}},
        {"nested 10,000 deep",
         "{\"level\": " + Nested(10000) + ", \"drops\": []}",
         2,
         {"not usable JSON: line 1, column 74: nested deeper than 64 levels"}},
        {"nested 100,000 deep",
         "{\"level\": " + Nested(100000) + ", \"drops\": []}",
         2,
         {"nested deeper than 64 levels"}},
        {"nested deep inside a drop",
         scenario("\"drops\": [{\"spawn\": 0, \"at\": " + Nested(100) + "}]"),
         2,
         {"nested deeper than 64 levels"}},
        {"a number beyond a double",
         scenario("\"seed\": 1e309, \"drops\": []"),
         2,
         {"column", "the number 1e309 is beyond the range of a double"}},
        {"a whole number beyond a double",
         scenario("\"drops\": [{\"spawn\": 1" + std::string(400, '0') + ", \"head\": true}]"),
         2,
         {"is beyond the range of a double"}},
        {"bytes that are not UTF-8", scenario("\"layout\": \"\xff\", \"drops\": []"), 2, {"not JSON: ", "UTF-8"}},
        {"truncated", scenario("\"drops\": []").substr(0, 60), 2, {"not JSON: parse error at line 1"}},
        {"a spacing beyond a float", scenario("\"path\": {\"spacing\": 1e39}, \"drops\": []"), 2, {"/path/spacing"}},
        {"a path a hundred million long",
         scenario("\"path\": {\"points\": [[0,0,0], [0,0,100000000]]}, \"drops\": []"),
         2,
         {"/path/points/1/2: coordinate out of range"}},
        {"a point beyond the lab's world",
         scenario("\"path\": {\"points\": [[0,0,0], [0,0,5000]]}, \"drops\": []"),
         2,
         {"/path/points: every point must lie within 1000 units"}},
        {"a path too long",
         scenario("\"path\": {\"points\": [[-900,0,0], [900,0,0]]}, \"drops\": []"),
         2,
         {"/path/points: the path may be at most 1000 units long"}},
        {"a drop far away",
         scenario("\"drops\": [{\"spawn\": 0, \"at\": [1e30, 0, 0]}]"),
         2,
         {"/drops/0/at/0: coordinate out of range"}},
        {"a drop beyond the lab's world",
         scenario("\"drops\": [{\"spawn\": 0, \"at\": [5000, 0, 0]}]"),
         2,
         {"/drops/0/at: a point within 1000 units of the origin is needed"}},
        {"a misspelt drop member",
         scenario("\"drops\": [{\"spawn\": 0, \"head\": true, \"tial\": true}]"),
         2,
         {"/drops/0/tial"}},
        {"a level that is neither a document nor a name",
         scenario("\"drops\": []").replace(1, level.size(), "\"level\": 3"),
         2,
         {"/level: expected a level document or the name of a level of the content"}},
        {"a layout outside the layouts",
         scenario("\"layout\": \"../levels/level01\", \"drops\": []"),
         2,
         {"/layout: \"../levels/level01\" is not a plain layout name"}},
        {"a level the content does not have",
         "{\"level\": \"level99\", \"drops\": []}",
         2,
         {"/level: there is no level \"level99\""}},
        // A path without slots is allowed, to see how the queue copes; a drop beside its ends is not.
        {"a head drop on a one-point path",
         scenario("\"path\": {\"points\": [[0,0,0]]}, \"drops\": [{\"spawn\": 0, \"head\": true}]"),
         1,
         {"/drops/0: skipped: the path has no slots, so there is no head to drop beside"}},
        {"a tail drop on a path of equal points",
         scenario("\"path\": {\"points\": [[1,0,1],[1,0,1]]}, \"drops\": [{\"spawn\": 0, \"tail\": true}]"),
         1,
         {"/drops/0: skipped: the path has no slots, so there is no tail to drop beside"}},
        {"a head drop with no spacing",
         scenario("\"path\": {\"spacing\": 0}, \"drops\": [{\"spawn\": 0, \"head\": true}]"),
         1,
         {"/drops/0: skipped: the path has no slots"}},
        {"a drop from a spawn point that is not there",
         scenario("\"drops\": [{\"spawn\": 7, \"head\": true}]"),
         1,
         {"/drops/0: skipped: no stickman waits at spawn point 7"}},
    };
    Scratch scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = scratch.path / "scenario.json";
        WriteWhole(file, c.text);
        const LabRun run = RunLab(file.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_NE(run.errors.find(file.string()), std::string::npos) << run.errors;
        for (const auto& fragment : c.saying) EXPECT_NE(run.errors.find(fragment), std::string::npos) << run.errors;
    }
    // A huge spacing gives one slot; the queue copes and so does the lab.
    WriteWhole(scratch.path / "wide.json",
               scenario("\"path\": {\"spacing\": 1e30}, \"drops\": [{\"spawn\": 0, \"tail\": true}]"));
    EXPECT_EQ(RunLab((scratch.path / "wide.json").string()).exitCode, 0);
}

TEST(LabExamples, RefusesFilesAndCommandLinesItCannotUse) {
    Scratch scratch;
    const auto content = CopyContent(scratch);
    Replace(content / "levels/level04.json", "\"White\", \"Orange\", \"Blue\"", "\"White\", \"Orange\", \"Bleu\"");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> saying;
    };
    const Case cases[] = {
        {"a missing file",
         {"/nonexistent/scenario.json"},
         {"/nonexistent/scenario.json is not a usable scenario", "no such file"}},
        {"a folder", {scratch.path.string()}, {"a folder, not a file"}},
        {"faulty content",
         {"--content-dir", content.string(), Example("level02.json")},
         {"has 1 fault; the lab does not start", "level04.json: /levelInfoData/0/stickmanData/stickmanColors/2"}},
        {"content that is not there",
         {"--content-dir", (scratch.path / "none").string(), Example("chain.json")},
         {"the lab does not start", "index.json"}},
        {"no scenario", {}, {"usage: popline lab [--content-dir DIR] SCENARIO.json"}},
        {"two scenarios", {Example("chain.json"), Example("refill.json")}, {"one scenario at a time"}},
        {"an unknown option", {"--contnet-dir", "x", Example("chain.json")}, {"unknown option '--contnet-dir'"}},
        {"a content option without a folder",
         {Example("chain.json"), "--content-dir"},
         {"--content-dir needs a folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabRun run = Lab(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_TRUE(run.output.empty()) << run.output;
        for (const auto& fragment : c.saying) EXPECT_NE(run.errors.find(fragment), std::string::npos) << run.errors;
    }
}

}  // namespace
