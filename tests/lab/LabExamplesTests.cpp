// Runs `popline lab` on the scenarios in examples/lab and checks what the
// level said: the whole puzzle, end to end, through the real pointer path.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

struct LabRun {
    int exitCode = -1;
    std::string output;
};

LabRun RunLab(const std::string& scenario) {
    const std::string command = std::string("'") + POPLINE_BINARY + "' lab '" + scenario + "' 2>/dev/null";
    LabRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

json Play(const std::string& example) {
    const LabRun run = RunLab(std::string(POPLINE_EXAMPLES) + "/" + example);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    try {
        return json::parse(run.output);
    } catch (const json::parse_error& error) {
        ADD_FAILURE() << "not JSON: " << error.what() << "\n" << run.output;
        return json::object();
    }
}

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
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_COMPLETED"}, {"afterDrops", 1}}}));
    EXPECT_TRUE(report["settled"]);
    const auto names = Names(report);
    const auto insert = std::find(names.begin(), names.end(), "INSERT_STICKMAN");
    const auto target = std::find(names.begin(), names.end(), "UPDATE_TARGET_UI");
    ASSERT_NE(insert, names.end());
    ASSERT_NE(target, names.end());
    EXPECT_LT(insert, target);
    for (const auto& event : report["events"]) {
        if (event["name"] == "INSERT_STICKMAN") {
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
    EXPECT_TRUE(report["results"].empty());
    const auto& sounds = report["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "destroy_stickman"), 2);
}

TEST(LabExamples, TheLastMoveWithATargetOpenFailsOnceAndLaterDropsAreRefused) {
    const json report = Play("out-of-moves.json");
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_FAILED"}, {"afterDrops", 1}}}));
    EXPECT_EQ(report["movesLeft"], 0);
    EXPECT_EQ(report["queue"], json::array({"Red", "Blue", "Green", "Blue", "Red"}));
    const auto names = Names(report);
    EXPECT_EQ(CountOf(names, "INSERT_STICKMAN"), 1u);
    EXPECT_EQ(CountOf(names, "LEAVE_STICKMAN"), 2u);
}

TEST(LabExamples, ARefusedDropGoesBackAndCanBePlayedAgain) {
    const json report = Play("refused-and-retried.json");
    const auto names = Names(report);
    EXPECT_EQ(CountOf(names, "INSERT_STICKMAN"), 1u);
    EXPECT_EQ(CountOf(names, "LEAVE_STICKMAN"), 2u);
    EXPECT_EQ(report["movesLeft"], 3);
    EXPECT_EQ(report["queue"], json::array({"Red", "Blue", "Green", "Green", "Yellow", "Purple"}));
    EXPECT_FALSE(report["drops"][1].contains("skipped"));
}

TEST(LabExamples, TheTutorialLevelTeachesTwoDropsAndIsWonWithTheThird) {
    const json report = Play("tutorial.json");
    std::vector<std::string> steps;
    for (const auto& event : report["events"]) {
        if (event["name"] == "PLAY_TUTORIAL") steps.push_back(event["paramStr"]);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"firstStickmanPlaceCompleted", "secondStickmanPlaceCompleted"}));
    EXPECT_EQ(report["drops"][0]["color"], "Blue");
    EXPECT_EQ(report["drops"][1]["color"], "Yellow");
    EXPECT_EQ(report["drops"][2]["color"], "Red");
    EXPECT_EQ(report["results"], json::array({{{"name", "LEVEL_COMPLETED"}, {"afterDrops", 3}}}));
    EXPECT_EQ(report["queue"], json::array());
}

TEST(LabExamples, ABadScenarioExitsWithTwo) {
    char path[] = "/tmp/popline-lab-bad-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = R"({"level": {"moveCount": 1, "levelInfoData": [{"stickmanData": )"
                             R"({"targetColors": [], "stickmanColors": ["Grey"]}}]}, "drops": []})";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    EXPECT_EQ(RunLab(path).exitCode, 2);
    EXPECT_EQ(RunLab("/nonexistent/scenario.json").exitCode, 2);
    unlink(path);
}

}  // namespace
