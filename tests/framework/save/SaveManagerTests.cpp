#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/SaveManager.h"

using engine::LogLevel;
using save_testing::Json;
using save_testing::SaveTest;
using save_testing::TestModule;
using Veltrasko::JSONNode;
using Veltrasko::SaveManager;

namespace {

// ---- Where the file is and when it is written ---------------------------------------------------

TEST_F(SaveTest, TheFileIsSaveJsonInTheDataFolderAndItsPathIsLoggedOnceAtTheFirstFrame) {
    SaveManager& manager = MakeManager();
    EXPECT_EQ(manager.SaveFilePath(), (dataDir / "save.json").string());
    EXPECT_FALSE(Logged(LogLevel::Info, "Save file path: "));
    Frames(3);
    EXPECT_TRUE(Logged(LogLevel::Info, "Save file path: " + (dataDir / "save.json").string()));
    int lines = 0;
    for (const auto& entry : Log().Entries()) lines += entry.message.rfind("Save file path: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(SaveTest, FirstRunWithoutAFileEveryModuleGetsNullQuietlyAndThePauseWritesTheFile) {
    MakeManager();
    TestModule& coins = MakeModule("game_manager", {{"num_coins", 5}});
    TestModule& sound = MakeModule("sound_manager", {{"is_music_on", true}});
    EXPECT_TRUE(coins.loaded == nullptr);
    EXPECT_TRUE(sound.loaded == nullptr);
    EXPECT_FALSE(Logged(LogLevel::Warning, "[SaveManager]"));
    EXPECT_FALSE(Logged(LogLevel::Error, "[SaveManager]"));
    Frame();
    EXPECT_FALSE(SaveExists()) << "gameplay frames never write";

    engine->SetApplicationPaused(true);

    EXPECT_EQ(SaveText(), R"({"game_manager":{"num_coins":5},"sound_manager":{"is_music_on":true}})");
}

TEST_F(SaveTest, PausingWritesAndResumingWritesNothing) {
    MakeManager();
    TestModule& module = MakeModule("m", {{"v", 1}});
    engine->SetApplicationPaused(true);
    ASSERT_TRUE(SaveExists());
    std::filesystem::remove(SavePath());
    module.values = {{"v", 2}};

    engine->SetApplicationPaused(false);

    EXPECT_FALSE(SaveExists());
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), R"({"m":{"v":2}})");
}

TEST_F(SaveTest, WithSaveOnQuitOffNothingIsEverWritten) {
    SaveManager& manager = MakeManager();
    manager.saveOnQuit = false;
    MakeModule("m", {{"v", 1}});
    bool answered = false;

    engine->SetApplicationPaused(true);
    manager.Save([&] { answered = true; });
    engine::Destroy(&manager.GetSceneObject());
    Frame();
    engine->Shutdown();

    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(answered) << "switched off is no failure: the caller still hears back";
    EXPECT_TRUE(NamesStartingWith("").empty()) << testing::PrintToString(dataFolder.Names());
}

TEST_F(SaveTest, WhileNothingEverRegisteredNoFileIsWrittenOrChangedAndTheCallbackRuns) {
    SaveManager& manager = MakeManager();
    bool answered = false;
    EXPECT_TRUE(manager.Saveables().empty());  // asking for the list is no registration

    EXPECT_TRUE(manager.Save([&] { answered = true; }));
    engine->SetApplicationPaused(true);

    EXPECT_TRUE(answered);
    EXPECT_FALSE(SaveExists());

    WriteSave(R"({"kept":{"v":1}})");
    engine->SetApplicationPaused(true);
    engine->Shutdown();
    EXPECT_EQ(SaveText(), R"({"kept":{"v":1}})");
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
}

TEST_F(SaveTest, EachSaveRebuildsTheDocumentFromTheModulesAlone) {
    WriteSave(R"({"old_module":{"v":1},"m":{"v":1}})");
    MakeManager();
    MakeModule("m", {{"v", 2}});
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), R"({"m":{"v":2}})") << "a member whose module did not register is not carried over";
}

// ---- Registration -----------------------------------------------------------------------------

TEST_F(SaveTest, TwoRegistrationsWithOneIdWriteItOnceInTheFirstPlaceWithTheLaterValues) {
    SaveManager& manager = MakeManager();
    TestModule& first = MakeModule("shared", {{"from", "first"}});
    MakeModule("other", {{"v", 1}});
    MakeModule("shared", {{"from", "second"}});
    manager.Register(first);  // the same module once more: its values are the latest for the id now

    manager.Save();

    EXPECT_EQ(SaveText(), R"({"shared":{"from":"first"},"other":{"v":1}})");
    first.values = {{"from", "first, changed"}};
    manager.Save();
    EXPECT_EQ(SaveText(), R"({"shared":{"from":"first, changed"},"other":{"v":1}})");
}

TEST_F(SaveTest, ALaterModuleOfAnIdWinsOverTheOneRegisteredFirst) {
    SaveManager& manager = MakeManager();
    MakeModule("shared", {{"from", "first"}});
    MakeModule("other", {{"v", 1}});
    MakeModule("shared", {{"from", "second"}});
    manager.Save();
    EXPECT_EQ(SaveText(), R"({"shared":{"from":"second"},"other":{"v":1}})");
}

// A module destroyed before the end stops being asked, and its values stay in the file.
struct DestroyedModuleCase {
    const char* name;
    bool unregistersOnDestroy;
    const char* expected;  // the file after the module changed, went, and another save came
    friend void PrintTo(const DestroyedModuleCase& c, std::ostream* out) { *out << c.name; }
};

class DestroyedModuleTest : public SaveTest, public testing::WithParamInterface<DestroyedModuleCase> {};

TEST_P(DestroyedModuleTest, IsNeverAskedAgainAndItsLastValuesStay) {
    const DestroyedModuleCase& c = GetParam();
    SaveManager& manager = MakeManager();
    TestModule& leaving = MakeModule("leaving", {{"v", 1}}, c.unregistersOnDestroy);
    MakeModule("staying", {{"v", 1}});
    manager.Save();
    leaving.values = {{"v", 2}};
    const std::shared_ptr<bool> alive = leaving.alive;
    const std::shared_ptr<int> calls = leaving.saveCalls;
    engine::Destroy(&leaving.GetSceneObject());
    Frame();
    ASSERT_FALSE(*alive);
    EXPECT_EQ(manager.Saveables().size(), 1u);

    manager.Save();  // a module deleted while registered would be a dangling call here

    EXPECT_EQ(SaveText(), c.expected);
    EXPECT_EQ(*calls, c.unregistersOnDestroy ? 2 : 1);
}

// A module that is no component: only its deletion tells the manager it is gone.
class PlainModule : public Veltrasko::ISaveable {
public:
    std::string SaveId() const override { return "plain"; }
    Json Save() override { return {{"v", value}}; }
    int value = 1;
};

TEST_F(SaveTest, AModuleThatIsNoComponentIsForgottenWhenDeleted) {
    SaveManager& manager = MakeManager();
    auto plain = std::make_unique<PlainModule>();
    manager.Register(*plain);
    manager.Save();
    plain->value = 2;
    plain.reset();
    EXPECT_TRUE(manager.Saveables().empty());
    manager.Save();
    EXPECT_EQ(SaveText(), R"({"plain":{"v":1}})");
}

INSTANTIATE_TEST_SUITE_P(SaveManager, DestroyedModuleTest,
                         testing::Values(
                             // Its OnDestroy hands over the values it had then.
                             DestroyedModuleCase{"unregisters", true, R"({"leaving":{"v":2},"staying":{"v":1}})"},
                             // It just goes: the values of the last save stand in.
                             DestroyedModuleCase{"forgets", false, R"({"leaving":{"v":1},"staying":{"v":1}})"}),
                         [](const testing::TestParamInfo<DestroyedModuleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SaveTest, AModuleLeavingAfterTheManagerWentAsksForNothing) {
    SaveManager& manager = MakeManager();
    TestModule& module = MakeModule("m", {{"v", 1}});
    const std::shared_ptr<int> calls = module.saveCalls;
    engine::Destroy(&manager.GetSceneObject());
    Frame();
    ASSERT_EQ(SaveText(), R"({"m":{"v":1}})");
    engine::Destroy(&module.GetSceneObject());
    Frame();
    EXPECT_FALSE(Logged(LogLevel::Warning, "[SingletonComponent]"));
    EXPECT_EQ(*calls, 1);
}

// Gives its values once, then fails.
class FailingModule : public Veltrasko::ISaveable {
public:
    std::string SaveId() const override { return "failing"; }
    Json Save() override {
        if (calls++ > 0) throw std::runtime_error("broken record");
        return {{"v", 1}};
    }
    int calls = 0;
};

TEST_F(SaveTest, AModuleWhoseSaveFailsKeepsItsValuesOfTheLastSaveAndTheOthersAreWritten) {
    SaveManager& manager = MakeManager();
    FailingModule failing;
    manager.Register(failing);
    TestModule& other = MakeModule("other", {{"v", 1}});
    manager.Save();
    other.values = {{"v", 2}};
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(SaveText(), R"({"failing":{"v":1},"other":{"v":2}})");
    EXPECT_TRUE(
        Logged(LogLevel::Error, "[SaveManager] The module \"failing\" could not give its values (broken record)"));
}

TEST_F(SaveTest, TheQuitSaveSeesEveryModuleStillWholeWhateverOrderTheyAreDestroyedIn) {
    // The early module's object comes before the manager's, so a shutdown destroys it first;
    // neither module unregisters, so only a save taken before anything goes has their newest values.
    engine::SceneObject* earlyObject = engine::SceneObject::Create("early");
    earlyObject->SetActive(false);
    TestModule& early = earlyObject->AddComponent<TestModule>("early", Json{{"v", 1}}, false);
    MakeManager();
    earlyObject->SetActive(true);
    TestModule& late = MakeModule("late", {{"v", 1}}, false);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    early.values = {{"v", 2}};
    late.values = {{"v", 2}};
    const std::shared_ptr<bool> earlyAlive = early.alive;

    engine->Shutdown();

    EXPECT_FALSE(*earlyAlive);
    EXPECT_EQ(SaveText(), R"({"early":{"v":2},"late":{"v":2}})");
}

TEST_F(SaveTest, AfterTheQuitSaveTheManagersDestructionWritesNoSecondTime) {
    MakeManager();
    // Made after the manager, so it is still there when the manager is destroyed.
    TestModule& module = MakeModule("m", {{"v", 1}});
    const std::shared_ptr<int> calls = module.saveCalls;
    engine->SetApplicationPaused(true);
    ASSERT_EQ(*calls, 1);

    engine->Shutdown();

    EXPECT_EQ(*calls, 2) << "once for the quit, not again when the manager goes";
    EXPECT_EQ(SaveText(), R"({"m":{"v":1}})");
}

TEST_F(SaveTest, DestroyingTheManagerWithoutAQuitWritesTheFile) {
    SaveManager& manager = MakeManager();
    MakeModule("m", {{"v", 3}});
    engine::Destroy(&manager.GetSceneObject());
    Frame();
    EXPECT_EQ(SaveText(), R"({"m":{"v":3}})");
}

// ---- Reading ----------------------------------------------------------------------------------

TEST_F(SaveTest, AModuleMissingFromTheFileGetsNullWhileTheOthersLoadTheirs) {
    WriteSave(R"({"game_manager":{"num_coins":7},"level_manager":{"level_index":3}})");
    MakeManager();
    TestModule& coins = MakeModule("game_manager", {});
    TestModule& tutorial = MakeModule("tutorial_manager", {});
    TestModule& levels = MakeModule("level_manager", {});

    EXPECT_EQ(coins.loaded["num_coins"].AsInt(), 7);
    EXPECT_TRUE(tutorial.loaded == nullptr);
    EXPECT_EQ(levels.loaded["level_index"].AsInt(), 3);
    EXPECT_EQ(levels.loaded["level_index_total"].AsInt(), 0) << "a missing key reads 0";
}

TEST_F(SaveTest, LoadSaveObjectIsNullForAMemberThatIsNoObject) {
    WriteSave(R"({"number":5,"nothing":null,"object":{"a":1}})");
    SaveManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadSave("number").AsInt(), 5);
    EXPECT_TRUE(manager.LoadSaveObject("number") == nullptr);
    EXPECT_TRUE(manager.LoadSave("nothing") == nullptr);
    EXPECT_TRUE(manager.LoadSaveObject("nothing") == nullptr);
    EXPECT_EQ(manager.LoadSaveObject("object")["a"].AsInt(), 1);
}

TEST_F(SaveTest, TheFileIsReadOnceWhenFoundAndNeverAgainEvenAfterASaveRewroteIt) {
    WriteSave(R"({"m":{"v":1}})");
    SaveManager& manager = MakeManager();
    TestModule& module = MakeModule("m", {{"v", 2}});
    EXPECT_EQ(module.loaded["v"].AsInt(), 1);

    manager.Save();
    ASSERT_EQ(SaveText(), R"({"m":{"v":2}})");
    WriteSave(R"({"m":{"v":3}})");

    EXPECT_EQ(manager.LoadSave(module)["v"].AsInt(), 1);
    std::filesystem::remove(SavePath());
    EXPECT_EQ(manager.LoadSaveObject("m")["v"].AsInt(), 1);
    EXPECT_EQ(manager.LoadedSave().ToString(), R"({"m":{"v":1}})");
}

TEST_F(SaveTest, WhileThereIsNoFileEveryRequestLooksAgain) {
    SaveManager& manager = MakeManager();
    EXPECT_TRUE(manager.LoadSave("m") == nullptr);
    EXPECT_TRUE(manager.LoadedSave() == nullptr);
    WriteSave(R"({"m":{"v":4}})");
    EXPECT_EQ(manager.LoadSave("m")["v"].AsInt(), 4);
}

// ---- Damaged files ----------------------------------------------------------------------------

struct DamagedFileCase {
    const char* name;
    const char* content;
    const char* backup;  // null: no backup file
    bool setAside;       // moved to save.json.corrupt-<time>
    int expected;        // the module's "v"; 0 when it starts fresh
    friend void PrintTo(const DamagedFileCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedFileTest : public SaveTest, public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsSetAsideAndTheBackupOrAFreshStartTakesItsPlace) {
    const DamagedFileCase& c = GetParam();
    WriteSave(c.content);
    if (c.backup) testing_support::TempFolder::WriteFile(BackupPath(), c.backup);
    MakeManager();
    TestModule& module = MakeModule("m", {{"v", 9}});
    TestModule& other = MakeModule("other", {{"v", 9}});

    EXPECT_EQ(module.loaded == nullptr, c.expected == 0);
    EXPECT_EQ(module.loaded["v"].AsInt(), c.expected);
    EXPECT_EQ(other.loaded["v"].AsInt(), c.backup && c.expected != 0 ? 8 : 0);
    const std::vector<std::string> asides = NamesStartingWith("save.json.corrupt-");
    if (c.setAside) {
        ASSERT_EQ(asides.size(), 1u) << testing::PrintToString(dataFolder.Names());
        EXPECT_TRUE(std::regex_match(asides[0], std::regex(R"(save\.json\.corrupt-\d{8}T\d{6}Z)"))) << asides[0];
        EXPECT_EQ(testing_support::TempFolder::ReadFile(dataDir / asides[0]), c.content) << "kept as it was";
        EXPECT_FALSE(SaveExists());
        EXPECT_TRUE(
            Logged(LogLevel::Warning, "[SaveManager] The save file " + SavePath().string() + " cannot be used"));
        EXPECT_TRUE(Logged(LogLevel::Warning, c.expected != 0 ? "Loaded the backup" : "There is no readable backup"));
    } else {
        EXPECT_TRUE(asides.empty());
        EXPECT_EQ(SaveText(), c.content);
        EXPECT_FALSE(Logged(LogLevel::Warning, "[SaveManager]"));
    }

    // The next save writes a whole file again; a backup that was damaged is not made the backup of anything.
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), R"({"m":{"v":9},"other":{"v":9}})");
    if (c.backup) {
        EXPECT_EQ(testing_support::TempFolder::ReadFile(BackupPath()), c.backup);
    } else {
        EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    }
}

const char* kGoodBackup = R"({"m":{"v":7},"other":{"v":8}})";

INSTANTIATE_TEST_SUITE_P(
    SaveManager, DamagedFileTest,
    testing::Values(DamagedFileCase{"unparsable_with_backup", R"({"m":{"v":1)", kGoodBackup, true, 7},
                    DamagedFileCase{"unparsable_without_backup", R"({"m":{"v":1)", nullptr, true, 0},
                    DamagedFileCase{"top_level_array_with_backup", R"([{"m":{"v":1}}])", kGoodBackup, true, 7},
                    DamagedFileCase{"top_level_array_without_backup", "[1,2,3]", nullptr, true, 0},
                    DamagedFileCase{"empty_with_backup", "", kGoodBackup, true, 7},
                    DamagedFileCase{"empty_without_backup", "", nullptr, true, 0},
                    DamagedFileCase{"only_spaces", "  \n", nullptr, true, 0},
                    DamagedFileCase{"top_level_string", R"("save")", nullptr, true, 0},
                    DamagedFileCase{"damaged_backup_too", "{", R"({"m":)", true, 0},
                    DamagedFileCase{"backup_is_no_object", "{", "[7]", true, 0},
                    // null says nothing was saved: no file as far as the game is concerned, left where it is.
                    DamagedFileCase{"literal_null", "null", nullptr, false, 0},
                    DamagedFileCase{"literal_null_with_backup", " null ", kGoodBackup, false, 0}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return std::string(info.param.name); });

TEST_F(SaveTest, TheSecondDamagedFileIsSetAsideBesideTheFirst) {
    WriteSave("{");
    {
        SaveManager& manager = MakeManager();
        EXPECT_TRUE(manager.LoadSave("m") == nullptr);
        engine::Destroy(&manager.GetSceneObject());
        Frame();
    }
    WriteSave("[");
    SaveManager& again = MakeManager();
    EXPECT_TRUE(again.LoadSave("m") == nullptr);
    EXPECT_EQ(NamesStartingWith("save.json.corrupt-").size(), 2u) << testing::PrintToString(dataFolder.Names());
}

// ---- The backup -------------------------------------------------------------------------------

TEST_F(SaveTest, EverySaveKeepsTheFileItReplacesAsTheBackup) {
    SaveManager& manager = MakeManager();
    TestModule& module = MakeModule("m", {{"v", 1}});
    manager.Save();
    EXPECT_FALSE(std::filesystem::exists(BackupPath())) << "nothing was there to keep";
    module.values = {{"v", 2}};
    manager.Save();
    EXPECT_EQ(testing_support::TempFolder::ReadFile(BackupPath()), R"({"m":{"v":1}})");
    module.values = {{"v", 3}};
    manager.Save();
    EXPECT_EQ(testing_support::TempFolder::ReadFile(BackupPath()), R"({"m":{"v":2}})");
    EXPECT_EQ(SaveText(), R"({"m":{"v":3}})");
}

TEST_F(SaveTest, AFileThatIsNoReadableSaveNeverBecomesTheBackup) {
    testing_support::TempFolder::WriteFile(BackupPath(), R"({"m":{"v":1}})");
    SaveManager& manager = MakeManager();
    MakeModule("m", {{"v", 2}});
    for (const char* damaged : {"{", "[1]", "", "null"}) {
        WriteSave(damaged);  // damaged after the read, so nothing set it aside
        manager.Save();
        EXPECT_EQ(testing_support::TempFolder::ReadFile(BackupPath()), R"({"m":{"v":1}})") << damaged;
        EXPECT_EQ(SaveText(), R"({"m":{"v":2}})");
    }
}

// ---- Failed writes ----------------------------------------------------------------------------

TEST_F(SaveTest, AFailedWriteIsLoggedWithItsReasonSkipsTheCallbackAndTheNextSaveWritesAgain) {
    SaveManager& manager = MakeManager();
    MakeModule("m", {{"v", 1}});
    // A folder where the file belongs: writes fail even for root, whom permissions do not stop.
    std::filesystem::create_directory(SavePath());
    int answered = 0;

    EXPECT_FALSE(manager.Save([&] { ++answered; }));

    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "[SaveManager] Cannot write the save file: "));
    EXPECT_TRUE(Logged(LogLevel::Error, "Is a directory"));
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    EXPECT_TRUE(NamesStartingWith(".save.json").empty()) << "no temporary file is left behind";

    std::filesystem::remove(SavePath());
    EXPECT_TRUE(manager.Save([&] { ++answered; }));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(SaveText(), R"({"m":{"v":1}})");
}

TEST_F(SaveTest, AFailedPauseSaveIsRetriedByTheNextPause) {
    MakeManager();
    MakeModule("m", {{"v", 1}});
    std::filesystem::create_directory(SavePath());
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    std::filesystem::remove(SavePath());
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(), R"({"m":{"v":1}})");
}

TEST_F(SaveTest, WithoutADataFolderAWriteFailsAndSaysWhy) {
    // A data folder that cannot be made: the engine runs without one.
    testing_support::TempFolder::WriteFile(dataDir / "blocker", "");
    engine::EngineOptions options;
    options.dataDir = dataDir / "blocker" / "inside";
    options.quietLog = true;
    engine.reset();
    engine = std::make_unique<engine::Engine>(options);
    SaveManager& manager = MakeManager();
    MakeModule("m", {{"v", 1}});
    EXPECT_EQ(manager.SaveFilePath(), "");
    EXPECT_FALSE(manager.Save());
    EXPECT_TRUE(Logged(LogLevel::Error, "[SaveManager] Cannot write the save file: the engine has no data folder"));
}

}  // namespace
