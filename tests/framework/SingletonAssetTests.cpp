#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "framework/SingletonAsset.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using Veltrasko::SingletonAsset;

namespace {

class TestSettings final : public SingletonAsset<TestSettings> {
public:
    float volume = 0.8f;
    std::string title = "default";
    int count = 3;

    // Each key falls back to the value the member already has, so a partial file changes only what
    // it names. `value` throws when a key holds the wrong type or the JSON isn't an object;
    // members read before that point have already changed in this object.
    void LoadFrom(const nlohmann::json& json) override {
        volume = json.value("volume", volume);
        title = json.value("title", title);
        count = json.value("count", count);
    }
};

// An engine whose content folder is a scratch folder the test fills in.
class SingletonAssetTest : public testing_support::EngineTest {
protected:
    void ConfigureOptions(engine::EngineOptions& options) override { options.contentDir = content.Path(); }
    void SetUp() override {
        // Clears anything an earlier test in the same process left behind, before the new engine
        // starts.
        TestSettings::ResetInstance();
        EngineTest::SetUp();
    }
    void TearDown() override {
        TestSettings::ResetInstance();
        EngineTest::TearDown();
    }
    void WriteSettings(const std::string& name, const std::string& text) {
        content.Write("settings/" + name + ".json", text);
    }

    testing_support::TempFolder content;
};

// A file's content with the values and log entry it must lead to. An empty `logged` skips the
// message check, and any level other than Error also demands that no error was logged.
struct FileCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at all
    float volume;
    std::string title;
    int count;
    LogLevel level;
    std::string logged;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class SingletonAssetFileTest : public SingletonAssetTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SingletonAssetFileTest, InstanceReadsTheFileOrFallsBackToDefaults) {
    const FileCase& c = GetParam();
    // No value means that no file is written at all, which differs from a file that can't be
    // parsed: the first is reported as Info, the second as Error.
    if (c.file) WriteSettings("TestSettings", *c.file);

    const TestSettings& settings = TestSettings::Instance();

    EXPECT_FLOAT_EQ(settings.volume, c.volume);
    EXPECT_EQ(settings.title, c.title);
    EXPECT_EQ(settings.count, c.count);
    if (!c.logged.empty()) {
        EXPECT_TRUE(Logged(c.level, c.logged)) << c.logged;
    }
    if (c.level != LogLevel::Error) {
        EXPECT_EQ(Log().Count(LogLevel::Error), 0u);
    }
}

// The start of the failure message. What follows is the JSON library's own text, so the cases
// match it no further than the kind of exception.
const std::string kParseFailure = "[SingletonAsset] Cannot read settings/TestSettings.json: ";

INSTANTIATE_TEST_SUITE_P(
    Files, SingletonAssetFileTest,
    ::testing::Values(FileCase{"Missing", std::nullopt, 0.8f, "default", 3, LogLevel::Info,
                               "Creating content/settings/TestSettings.json"},
                      FileCase{"Complete", R"({"volume": 0.25, "title": "loud", "count": 7})", 0.25f, "loud", 7,
                               LogLevel::Info, ""},
                      FileCase{"Partial", R"({"title": "only title"})", 0.8f, "only title", 3, LogLevel::Info, ""},
                      FileCase{"NotJson", "{ volume: ", 0.8f, "default", 3, LogLevel::Error,
                               kParseFailure + "[json.exception.parse_error"},
                      // The volume was already read when the title failed; none of the file may stay.
                      FileCase{"WrongMemberType", R"({"volume": 0.25, "title": 5})", 0.8f, "default", 3,
                               LogLevel::Error, kParseFailure + "[json.exception.type_error"},
                      FileCase{"NotAnObject", "[1, 2]", 0.8f, "default", 3, LogLevel::Error, kParseFailure}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The changed count of 9 lives in the object alone. Since no file was written, the reset brings
// back the default of 3 and not 9.
TEST_F(SingletonAssetTest, MissingFileDefaultsAreKeptInMemoryOnly) {
    TestSettings::Instance().count = 9;
    EXPECT_EQ(TestSettings::Instance().count, 9) << "the same object serves until reset";
    EXPECT_FALSE(std::filesystem::exists(content.Path() / "settings")) << "nothing is written";
    TestSettings::ResetInstance();
    EXPECT_EQ(TestSettings::Instance().count, 3);
}

TEST_F(SingletonAssetTest, TheFileIsReadOnceUntilTheInstanceIsReset) {
    WriteSettings("TestSettings", R"({"count": 1})");
    EXPECT_FALSE(TestSettings::IsLoaded());
    EXPECT_EQ(TestSettings::Instance().count, 1);
    EXPECT_TRUE(TestSettings::IsLoaded());

    WriteSettings("TestSettings", R"({"count": 2})");
    // The file already says 2, but the loaded object still answers with 1. The new content shows
    // up only after the reset below.
    EXPECT_EQ(TestSettings::Instance().count, 1);

    TestSettings::ResetInstance();
    EXPECT_EQ(TestSettings::Instance().count, 2);
}

// A named request loads its own object and leaves the shared one unloaded, so `Instance()`
// afterwards still reads the file of the type name. A name without a file gives the defaults, just
// as the shared instance does.
TEST_F(SingletonAssetTest, GetInstanceReadsTheNamedFileWithoutReplacingTheInstance) {
    WriteSettings("TestSettings", R"({"title": "main"})");
    WriteSettings("Alternative", R"({"title": "other"})");

    EXPECT_EQ(TestSettings::GetInstance("Alternative")->title, "other");
    EXPECT_FALSE(TestSettings::IsLoaded());
    EXPECT_EQ(TestSettings::Instance().title, "main");
    EXPECT_EQ(TestSettings::GetInstance("Nowhere")->title, "default");
    EXPECT_TRUE(Logged(LogLevel::Info, "Creating content/settings/Nowhere.json"));
}

}  // namespace
