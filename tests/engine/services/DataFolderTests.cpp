#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/IPreferences.h"
#include "engine/services/MemoryLog.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

struct ResolveCase {
    const char* name;
    std::string overridePath;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;  // empty when an error is expected
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    // Only an absolute XDG value counts: relative/share is passed over for /home/ann, and "share"
    // without a home is an error. The override is taken as it stands, without the popline suffix,
    // even when it is relative.
    const ResolveCase cases[] = {
        {"override wins", "/games/data", "/xdg", "/home/ann", "/games/data"},
        {"relative override kept", "saves", "/xdg", "/home/ann", "saves"},
        {"xdg", "", "/xdg/share", "/home/ann", "/xdg/share/popline"},
        {"xdg without home", "", "/xdg", std::nullopt, "/xdg/popline"},
        {"relative xdg ignored", "", "relative/share", "/home/ann", "/home/ann/.local/share/popline"},
        {"empty xdg ignored", "", "", "/home/ann", "/home/ann/.local/share/popline"},
        {"home", "", std::nullopt, "/home/ann", "/home/ann/.local/share/popline"},
        {"nothing set", "", std::nullopt, std::nullopt, ""},
        {"empty home", "", std::nullopt, "", ""},
        {"only relative xdg", "", "share", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The variables are handed in as values, so the rows do not depend on the environment of
        // the process that runs the tests.
        const DataFolderEnvironment environment{c.xdgDataHome, c.home};
        const DataFolderResult result = DataFolder::Resolve(c.overridePath, environment);
        if (c.expected.empty()) {
            EXPECT_FALSE(result.Ok());
            // A result holds either a path or an error, so a failure must have text in one and
            // nothing in the other.
            EXPECT_FALSE(result.error.empty());
            EXPECT_TRUE(result.path.empty());
        } else {
            EXPECT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(result.path, std::filesystem::path(c.expected));
        }
    }
}

class DataFolderCreateTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
};

TEST_F(DataFolderCreateTest, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    const auto folder = temp / "xdg" / "deep" / "popline";
    EXPECT_EQ(DataFolder::Create(folder), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFolder::Create(folder), "");
}

TEST_F(DataFolderCreateTest, ReportsPathsThatCannotBeFolders) {
    testing_support::TempFolder::WriteFile(temp / "file", "x");
    // The file itself, a path that would need that file as its parent, and the empty path.
    const std::filesystem::path cases[] = {temp / "file", temp / "file" / "below", {}};
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_NE(DataFolder::Create(path), "");
    }
    EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / "file"), "x");
}

TEST_F(DataFolderCreateTest, SaysWhyAFolderCannotBeUsed) {
    testing_support::TempFolder::WriteFile(temp / "file", "x");
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* saying;
    };
    const Case cases[] = {
        {"a file in the way", temp / "file", "as the data folder: it is a file, not a folder"},
        {"a file on the way", temp / "file" / "below", "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = DataFolder::Create(c.path);
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
    // A folder the game cannot write in holds no save; the superuser writes anywhere.
    if (::geteuid() != 0) {
        // Mode 0500 lets the owner list and enter the folder but create nothing in it. Mode 0700
        // is put back afterwards so that the folder can be cleaned up.
        std::filesystem::create_directory(temp / "locked");
        ::chmod((temp / "locked").c_str(), 0500);
        EXPECT_NE(DataFolder::Create(temp / "locked").find("cannot be written"), std::string::npos);
        ::chmod((temp / "locked").c_str(), 0700);
    }
}

TEST_F(DataFolderCreateTest, AnEngineWithoutAUsableFolderSavesNothingAnywhere) {
    testing_support::TempFolder::WriteFile(temp / "file", "x");
    const std::filesystem::path before = std::filesystem::current_path();
    // A file name joined to an empty data folder is a relative path, so with temp as the working
    // folder such a stray file would show up in temp.Names().
    std::filesystem::current_path(temp.Path());
    {
        // The engine ends with this block, so whatever it writes on destruction is on disk before
        // the folder is listed.
        EngineOptions options;
        options.dataDir = temp / "file";
        options.quietLog = true;
        Engine engine(options);
        EXPECT_TRUE(engine.DataFolder().empty());
        // The cast is valid only while the engine's log is a MemoryLog, which the test relies on
        // quietLog to bring about.
        EXPECT_TRUE(static_cast<MemoryLog&>(engine.Log()).Contains(LogLevel::Error, "No data folder"));
        engine.Preferences().SetString("seen", "yes");
    }
    std::filesystem::current_path(before);
    // Not in the working folder, and not under some other name there either.
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"file"});
}

TEST_F(DataFolderCreateTest, ResolveAndCreateMakesTheXdgFolder) {
    const DataFolderResult result =
        DataFolder::ResolveAndCreate("", DataFolderEnvironment{temp.Path().string(), std::nullopt});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.path, temp / "popline");
    EXPECT_TRUE(std::filesystem::is_directory(result.path));

    testing_support::TempFolder::WriteFile(temp / "blocked", "");
    // This override resolves without trouble and fails only when it is created, so the path
    // already found has to be cleared again.
    const DataFolderResult blocked = DataFolder::ResolveAndCreate((temp / "blocked").string(), {});
    EXPECT_FALSE(blocked.Ok());
    EXPECT_TRUE(blocked.path.empty());
}

}  // namespace
}  // namespace engine
