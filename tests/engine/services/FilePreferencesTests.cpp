#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "engine/services/DiskFileSystem.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryLog.h"

namespace engine {
namespace {

class FilePreferencesTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    DiskFileSystem files;
    MemoryLog log;

    std::filesystem::path File() const { return temp / "preferences.json"; }
    std::unique_ptr<FilePreferences> Open() { return std::make_unique<FilePreferences>(files, File(), &log); }
    std::vector<std::string> AsideCopies() const {
        std::vector<std::string> names;
        for (const auto& name : temp.Names()) {
            if (name.rfind("preferences.json.corrupt-", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

TEST_F(FilePreferencesTest, StartsEmptyWithoutAFile) {
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("volume"));
    EXPECT_EQ(prefs->GetString("volume", "0.8"), "0.8");
    EXPECT_EQ(prefs->GetString("volume"), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilePreferencesTest, SavedValuesReachTheNextInstance) {
    {
        auto prefs = Open();
        prefs->SetString("volume", "0.5");
        prefs->SetString("language", "fr");
        prefs->SetString("temporary", "x");
        prefs->DeleteKey("temporary");
        prefs->SetString("language", "de");
        ASSERT_TRUE(prefs->Save().Ok());
        EXPECT_FALSE(prefs->HasUnsavedChanges());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("volume"), "0.5");
    EXPECT_EQ(reopened->GetString("language"), "de");
    EXPECT_FALSE(reopened->HasKey("temporary"));
}

TEST_F(FilePreferencesTest, FileIsAJsonObjectOfStrings) {
    auto prefs = Open();
    prefs->SetString("a", "1");
    ASSERT_TRUE(prefs->Save().Ok());
    const auto document = nlohmann::json::parse(testing_support::TempFolder::ReadFile(File()));
    EXPECT_EQ(document, nlohmann::json({{"a", "1"}}));
}

TEST_F(FilePreferencesTest, ChangesAreWrittenOnlyBySaveOrDestruction) {
    auto prefs = Open();
    prefs->SetString("name", "ann");
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_FALSE(files.Exists(File()));
    prefs.reset();
    EXPECT_EQ(Open()->GetString("name"), "ann");
}

TEST_F(FilePreferencesTest, UnchangedValueOrMissingDeleteIsNotAChange) {
    {
        auto prefs = Open();
        prefs->SetString("k", "v");
        ASSERT_TRUE(prefs->Save().Ok());
    }
    auto prefs = Open();
    prefs->SetString("k", "v");
    prefs->DeleteKey("absent");
    EXPECT_FALSE(prefs->HasUnsavedChanges());
}

TEST_F(FilePreferencesTest, AwkwardKeysAndValuesSurviveARoundTrip) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty key"},
        {"empty value", ""},
        {"quotes \"and\" \\slashes\\", "line\nbreak\ttab"},
        {"\xe5\x90\x8d\xe5\x89\x8d", "\xf0\x9f\x8e\x88 caf\xc3\xa9"},
        {"nul", std::string("a\0b", 3)},
    };
    {
        auto prefs = Open();
        for (const auto& [key, value] : cases) prefs->SetString(key, value);
        ASSERT_TRUE(prefs->Save().Ok());
    }
    auto reopened = Open();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reopened->HasKey(key));
        EXPECT_EQ(reopened->GetString(key, "missing"), value);
    }
}

TEST_F(FilePreferencesTest, InvalidUtf8IsReplacedInsteadOfBlockingTheSave) {
    auto prefs = Open();
    prefs->SetString("good", "kept");
    prefs->SetString("bad", "\xff\xfe");
    ASSERT_TRUE(prefs->Save().Ok());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("good"), "kept");
    EXPECT_TRUE(reopened->HasKey("bad"));
}

TEST_F(FilePreferencesTest, CorruptFileIsMovedAsideLoggedAndReplaced) {
    const std::string cases[] = {
        "{\"volume\": \"0.5\"", "[\"volume\", \"0.5\"]", "\"just a string\"", "", "\x01\x02garbage",
    };
    for (const auto& content : cases) {
        SCOPED_TRACE(content);
        testing_support::TempFolder::WriteFile(File(), content);
        log.Clear();
        {
            auto prefs = Open();
            EXPECT_FALSE(prefs->HasKey("volume"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json.corrupt-")) << "logged where it went";
            EXPECT_FALSE(files.Exists(File()));
            prefs->SetString("volume", "0.9");
        }
        const auto aside = AsideCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / aside[0]), content);
        EXPECT_EQ(Open()->GetString("volume"), "0.9");
        std::filesystem::remove(temp / aside[0]);
    }
}

TEST_F(FilePreferencesTest, NonStringValuesAreDroppedButTheRestIsKept) {
    testing_support::TempFolder::WriteFile(File(), R"({"name": "ann", "level": 3, "muted": false, "extra": {"a": "b"}})");
    auto prefs = Open();
    EXPECT_EQ(prefs->GetString("name"), "ann");
    EXPECT_FALSE(prefs->HasKey("level"));
    EXPECT_FALSE(prefs->HasKey("muted"));
    EXPECT_FALSE(prefs->HasKey("extra"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"level\""));
    EXPECT_TRUE(AsideCopies().empty());
}

TEST_F(FilePreferencesTest, FailedSaveIsReportedAndKeepsTheChangesPending) {
    FilePreferences prefs(files, temp / "missing-folder" / "preferences.json", &log);
    prefs.SetString("k", "v");
    const FileResult result = prefs.Save();
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save preferences"));

    std::filesystem::create_directory(temp / "missing-folder");
    EXPECT_TRUE(prefs.Save().Ok());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

}  // namespace
}  // namespace engine
