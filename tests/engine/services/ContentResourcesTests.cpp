#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/ContentResources.h"
#include "engine/services/DiskFileSystem.h"
#include "engine/services/MemoryLog.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(ContentResourcesNameTest, AcceptsOnlyFileNamesInsideTheFolder) {
    // A name is refused when one of its parts is exactly "..", even if the path would stay inside,
    // as a/../b.txt does. Dots within a longer part are ordinary, so a..b/c passes.
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true},
        {"settings/SoundSettings.json", true},
        {"./a.txt", true},
        {"a/./b.txt", true},
        {"...", true},
        {"..hidden", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"//etc/passwd", false},
        {"..", false},
        {"../secret.txt", false},
        {"a/../../secret.txt", false},
        {"a/../b.txt", false},
        {"a/..", false},
        {"settings/", false},
        {".", false},
    };
    for (const auto& [name, safe] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ContentResources::IsSafeName(name), safe);
    }
    // The length is given because a plain C string would end at the nul and test only "a".
    EXPECT_FALSE(ContentResources::IsSafeName(std::string_view("a\0b", 3)));
}

class ContentResourcesTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    DiskFileSystem files;
    MemoryLog log;
    // Must stay below temp: members are initialised in order and this one reads temp.
    std::filesystem::path content = temp / "content";

    void SetUp() override {
        std::filesystem::create_directories(content / "settings");
        testing_support::TempFolder::WriteFile(content / "settings" / "SoundSettings.json", R"({"volume": 1})");
        testing_support::TempFolder::WriteFile(content / "readme.txt", "hello");
        // Exists for real, so a refused name cannot be confused with a missing file.
        testing_support::TempFolder::WriteFile(temp / "secret.txt", "outside");
    }
};

TEST_F(ContentResourcesTest, LoadsFilesByRelativeName) {
    ContentResources resources(content, files, &log);
    EXPECT_EQ(resources.LoadText("readme.txt"), std::optional<std::string>("hello"));
    EXPECT_EQ(resources.LoadText("settings/SoundSettings.json"), std::optional<std::string>(R"({"volume": 1})"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContentResourcesTest, MissingFileIsNoneWithoutAWarning) {
    ContentResources resources(content, files, &log);
    EXPECT_EQ(resources.LoadText("settings/Absent.json"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContentResourcesTest, NamesReachingOutsideAreRefusedAndLogged) {
    ContentResources resources(content, files, &log);
    const std::string cases[] = {"../secret.txt", "settings/../../secret.txt", (temp / "secret.txt").string()};
    for (const auto& name : cases) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_EQ(resources.LoadText(name), std::nullopt);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
}

TEST_F(ContentResourcesTest, UnreadableEntryIsNoneWithAWarning) {
    ContentResources resources(content, files, &log);
    // The name passes the check, but settings is a folder, so the read fails; unlike a missing
    // file, that earns a warning.
    EXPECT_EQ(resources.LoadText("settings"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

struct ContentDirCase {
    const char* overridePath;
    std::optional<std::string> environment;
    std::string expected;
};

TEST(ContentResourcesFindTest, PrefersOverrideThenEnvironmentThenSourceTree) {
    // An empty environment value counts as unset, so the third row falls through to the source
    // tree just like the fourth.
    const ContentDirCase cases[] = {
        {"/opt/popline/content", "/env/content", "/opt/popline/content"},
        {"", "/env/content", "/env/content"},
        {"", "", POPLINE_SOURCE_CONTENT_DIR},
        {"", std::nullopt, POPLINE_SOURCE_CONTENT_DIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ContentResources::FindContentDir(c.overridePath, c.environment), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace engine
