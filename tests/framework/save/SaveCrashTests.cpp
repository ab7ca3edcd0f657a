#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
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

using save_testing::Json;
using save_testing::TestModule;
using Veltrasko::JSONNode;
using Veltrasko::SaveManager;

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kIds{"game_manager",      "level_manager",    "elapsedTime_manager",
                                    "challenge_manager", "tutorial_manager", "sound_manager"};
// Enough level records that writing a save takes a while, so kills land inside writes.
constexpr int kLevels = 100;
constexpr int kDefaultKills = 200;

Json ValuesFor(const std::string& id, long long generation) {
    Json values{{"generation", generation}};
    if (id == "level_manager") {
        for (int i = 0; i < kLevels; ++i) {
            values["Level" + std::to_string(i)] = Json{{"levelOrderIndex", i},
                                                       {"rewardCoinCount", 0},
                                                       {"levelType", i % 3},
                                                       {"levelInfo", nullptr},
                                                       {"levelsPrefabs", nullptr}};
        }
    }
    return values;
}

// A folder in memory when the system has one: a kill keeps what the kernel was given, so the disk
// adds nothing to what is checked here but the wait for its flushes.
class CrashFolder {
public:
    CrashFolder() {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error)) {
            std::string pattern = "/dev/shm/popline-crash-XXXXXX";
            if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        }
    }
    ~CrashFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    CrashFolder(const CrashFolder&) = delete;
    CrashFolder& operator=(const CrashFolder&) = delete;

    const std::filesystem::path& Path() const { return path.empty() ? fallback.Path() : path; }

private:
    std::filesystem::path path;
    testing_support::TempFolder fallback;
};

// Saves generation after generation, writing one byte to `progress` after each, until killed
// (or, should the test be gone, for a few seconds).
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, long long firstGeneration, int progress) {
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
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    for (long long generation = firstGeneration; Clock::now() < deadline; ++generation) {
        for (TestModule* module : modules) module->values = ValuesFor(module->id, generation);
        manager.Save();
        const char saved = 's';
        if (write(progress, &saved, 1) != 1) break;
    }
    _exit(0);
}

// Waits for one byte of progress; false after five seconds without one.
bool AwaitSave(int progress) {
    pollfd waiting{progress, POLLIN, 0};
    if (poll(&waiting, 1, 5000) != 1) return false;
    char saved = 0;
    return read(progress, &saved, 1) == 1;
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

long long MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesTheLastWholeSaveOnDisk) {
    CrashFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::filesystem::path savePath = folder.Path() / "save.json";
    long long saveMicroseconds = 0;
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
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(manager.Save());
        saveMicroseconds = MicrosecondsSince(start);
    }

    std::mt19937 random(20270101);
    // Before the kill the child first finishes 0 to 2 saves (0: it dies starting up or in its
    // first save), then goes on for up to one more save's time, so the kill falls anywhere in one.
    std::uniform_int_distribution<int> savesFirst(0, 2);
    std::uniform_real_distribution<double> intoTheNext(0.0, 1.0);
    const int kills = KillCount();
    long long seen = 0;
    for (int round = 1; round <= kills; ++round) {
        int progress[2];
        ASSERT_EQ(pipe2(progress, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            close(progress[0]);
            SaveUntilKilled(folder.Path(), static_cast<long long>(round) * 1000000, progress[1]);
        }
        close(progress[1]);
        const int awaited = savesFirst(random);
        bool saving = true;
        Clock::time_point last = Clock::now();
        for (int i = 0; i < awaited && saving; ++i) {
            saving = AwaitSave(progress[0]);
            // Keeps the estimate of one save's time current for this machine and build.
            if (i > 0) saveMicroseconds = (saveMicroseconds + MicrosecondsSince(last)) / 2;
            last = Clock::now();
        }
        usleep(static_cast<useconds_t>(intoTheNext(random) * static_cast<double>(saveMicroseconds)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(progress[0]);
        ASSERT_TRUE(saving) << "round " << round << ": the child stopped saving";
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended on its own, status " << status;

        std::string problem;
        const std::optional<long long> generation =
            WholeSave(testing_support::TempFolder::ReadFile(savePath), &problem);
        ASSERT_TRUE(generation.has_value()) << "after kill " << round << ": save.json is " << problem;
        ASSERT_GE(*generation, seen) << "after kill " << round << ": an older save came back";
        if (awaited > 0) {
            ASSERT_GE(*generation, static_cast<long long>(round) * 1000000 + awaited - 1)
                << "after kill " << round << ": a finished save is not on disk";
        }
        seen = *generation;
        if (std::filesystem::exists(folder.Path() / "save.json.bak")) {
            const std::optional<long long> backup =
                WholeSave(testing_support::TempFolder::ReadFile(folder.Path() / "save.json.bak"), &problem);
            ASSERT_TRUE(backup.has_value()) << "after kill " << round << ": save.json.bak is " << problem;
            ASSERT_LE(*backup, *generation);
        }
    }
}

}  // namespace
