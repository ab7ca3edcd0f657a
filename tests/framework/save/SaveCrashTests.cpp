#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "engine/runtime/Engine.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"
#include "support/TempFolder.h"

// A process that saves over and over is killed with SIGKILL at random moments; after every kill
// the file on disk must be a whole save, never older than the one seen before.
//
// The CI run kills 200 times. For a longer soak set POPLINE_SAVE_SOAK_KILLS, for instance
//   POPLINE_SAVE_SOAK_KILLS=5000 build/tests/framework_tests --gtest_filter='SaveCrashTest.*'

using Veltrasko::JSONNode;
using Veltrasko::SaveManager;
using save_testing::Json;
using save_testing::TestModule;

namespace {

const std::vector<std::string> kIds{"game_manager",      "level_manager",    "elapsedTime_manager",
                                    "challenge_manager", "tutorial_manager", "sound_manager"};
// Enough level records that a write takes many system calls, so kills land inside writes.
constexpr int kLevels = 300;
constexpr int kDefaultKills = 200;

Json ValuesFor(const std::string& id, long long generation) {
    Json values{{"generation", generation}};
    if (id == "level_manager") {
        for (int i = 0; i < kLevels; ++i) {
            values["Level" + std::to_string(i)] = Json{{"levelOrderIndex", i},    {"rewardCoinCount", 0},
                                                       {"levelType", i % 3},      {"levelInfo", nullptr},
                                                       {"levelsPrefabs", nullptr}};
        }
    }
    return values;
}

// Saves generation after generation until killed (or, should the test be gone, for a few seconds).
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, long long firstGeneration) {
    engine::EngineOptions options;
    options.dataDir = folder;
    options.quietLog = true;
    options.randomSeed = false;
    auto world = std::make_unique<engine::Engine>(options);
    SaveManager& manager = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    std::vector<TestModule*> modules;
    for (const std::string& id : kIds) {
        modules.push_back(&engine::SceneObject::Create(id)->AddComponent<TestModule>(id, Json::object()));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (long long generation = firstGeneration; std::chrono::steady_clock::now() < deadline; ++generation) {
        for (TestModule* module : modules) module->values = ValuesFor(module->id, generation);
        manager.Save();
    }
    _exit(0);
}

// The generation of a whole save in text, or nullopt with what is wrong in *problem.
std::optional<long long> WholeSave(const std::string& text, std::string* problem) {
    const std::optional<JSONNode> document = JSONNode::Parse(text);
    if (!document || !document->IsObject()) {
        *problem = "not a JSON object (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    if (document->Keys() != kIds) {
        *problem = "members " + testing::PrintToString(document->Keys());
        return std::nullopt;
    }
    const long long generation = static_cast<long long>((*document)["game_manager"]["generation"].AsDouble());
    for (const std::string& id : kIds) {
        if (static_cast<long long>((*document)[id]["generation"].AsDouble()) != generation) {
            *problem = id + " is of another generation";
            return std::nullopt;
        }
    }
    const JSONNode levels = (*document)["level_manager"];
    if (levels.Count() != kLevels + 1 || levels["Level" + std::to_string(kLevels - 1)].Count() != 5) {
        *problem = "level records missing";
        return std::nullopt;
    }
    return generation;
}

int KillCount() {
    if (const char* soak = std::getenv("POPLINE_SAVE_SOAK_KILLS")) {
        const int count = std::atoi(soak);
        if (count > 0) return count;
    }
    return kDefaultKills;
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesTheLastWholeSaveOnDisk) {
    testing_support::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::filesystem::path savePath = folder / "save.json";
    {
        // The first whole save, so that there is always one to find.
        engine::EngineOptions options;
        options.dataDir = folder.Path();
        options.quietLog = true;
        engine::Engine world(options);
        SaveManager& manager = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
        for (const std::string& id : kIds) {
            engine::SceneObject::Create(id)->AddComponent<TestModule>(id, ValuesFor(id, 0));
        }
        ASSERT_TRUE(manager.Save());
    }

    std::mt19937 random(20270101);
    // Long enough to kill during the child's start, its first save and its later ones.
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    const int kills = KillCount();
    long long seen = 0;
    int killedMidRun = 0;
    for (int round = 1; round <= kills; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) SaveUntilKilled(folder.Path(), static_cast<long long>(round) * 1000000);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killedMidRun += WIFSIGNALED(status) ? 1 : 0;

        std::string problem;
        const std::optional<long long> generation =
            WholeSave(testing_support::TempFolder::ReadFile(savePath), &problem);
        ASSERT_TRUE(generation.has_value()) << "after kill " << round << ": save.json is " << problem;
        ASSERT_GE(*generation, seen) << "after kill " << round << ": an older save came back";
        seen = *generation;
        if (std::filesystem::exists(folder / "save.json.bak")) {
            const std::optional<long long> backup =
                WholeSave(testing_support::TempFolder::ReadFile(folder / "save.json.bak"), &problem);
            ASSERT_TRUE(backup.has_value()) << "after kill " << round << ": save.json.bak is " << problem;
            ASSERT_LE(*backup, *generation);
        }
    }
    EXPECT_EQ(killedMidRun, kills) << "every child was still saving when it was killed";
    EXPECT_GT(seen, 0) << "no child ever finished a save: the kills never let one through";
}

}  // namespace
