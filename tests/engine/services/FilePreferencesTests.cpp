#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/DiskFileSystem.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryLog.h"
#include "engine/services/PosixFileOps.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class FilePreferencesTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    DiskFileSystem files;
    MemoryLog log;

    std::filesystem::path File() const { return temp / "preferences.json"; }
    // Each call makes a new instance that loads the file again, so opening twice stands for two
    // runs of the game. An unsaved change is written when the returned pointer lets go of its
    // instance.
    std::unique_ptr<FilePreferences> Open() { return std::make_unique<FilePreferences>(files, File(), &log); }
    // Finds copies by the part of the name that is fixed, because the rest of the suffix is not
    // known to the tests.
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
    // A missing file is the normal first start, so it must not be logged as a problem.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilePreferencesTest, SavedValuesReachTheNextInstance) {
    {
        auto prefs = Open();
        prefs->SetString("volume", "0.5");
        prefs->SetString("language", "fr");
        prefs->SetString("temporary", "x");
        // Deleting a key and setting another twice before the save shows that only the final state
        // is written.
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
    // Destroying the instance saves the pending change; until then the test has seen no file at
    // all.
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
    // Compared with the value loaded from the file, this changes nothing, and deleting an absent
    // key does not either, so no save is due.
    prefs->SetString("k", "v");
    prefs->DeleteKey("absent");
    EXPECT_FALSE(prefs->HasUnsavedChanges());
}

TEST_F(FilePreferencesTest, AwkwardKeysAndValuesSurviveARoundTrip) {
    // An empty key, an empty value, characters JSON has to escape, multi-byte UTF-8, and a value
    // with a nul whose length of 3 is given so that the "b" is not lost.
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
        // The fallback differs from every value in the table, so a lost key cannot pass for a
        // stored one, not even the empty value.
        EXPECT_EQ(reopened->GetString(key, "missing"), value);
    }
}

TEST_F(FilePreferencesTest, InvalidUtf8IsReplacedInsteadOfBlockingTheSave) {
    auto prefs = Open();
    prefs->SetString("good", "kept");
    // These bytes occur in no valid UTF-8 text, and by default nlohmann::json throws when asked to
    // write such a string. One bad value must not cost the user the others, so only the presence
    // of the key is checked, not its text.
    prefs->SetString("bad", "\xff\xfe");
    ASSERT_TRUE(prefs->Save().Ok());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("good"), "kept");
    EXPECT_TRUE(reopened->HasKey("bad"));
}

TEST_F(FilePreferencesTest, CorruptFileIsMovedAsideLoggedAndReplaced) {
    // Two ways to be damaged: text that is not JSON, such as the first row without its closing
    // brace or the empty file, and valid JSON that is not an object, such as the array and the
    // bare string.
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
            // The damaged file is moved, not copied, so its old name is free until the new value
            // is saved at the end of this block.
            EXPECT_FALSE(files.Exists(File()));
            prefs->SetString("volume", "0.9");
        }
        const auto aside = AsideCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / aside[0]), content);
        EXPECT_EQ(Open()->GetString("volume"), "0.9");
        // Removes the copy so that the next row again expects exactly one.
        std::filesystem::remove(temp / aside[0]);
    }
}

struct NonStringCase {
    const char* content;
    nlohmann::json kept;               // the values understood, written back in place
    std::vector<std::string> dropped;  // keys the warning names
};

TEST_F(FilePreferencesTest, NonStringValuesAreKeptAsideBeforeTheFileIsRewritten) {
    const NonStringCase cases[] = {
        {R"({"name": "ann", "level": 3, "muted": false, "extra": {"a": "b"}})",
         {{"name", "ann"}},
         {"level", "muted", "extra"}},
        {R"({"gone": null, "volume": "0.5"})", {{"volume", "0.5"}}, {"gone"}},
        {R"({"level": 3})", nlohmann::json::object(), {"level"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        testing_support::TempFolder::WriteFile(File(), c.content);
        log.Clear();
        {
            auto prefs = Open();
            for (const auto& [key, value] : c.kept.items()) EXPECT_EQ(prefs->GetString(key), value);
            for (const auto& key : c.dropped) {
                EXPECT_FALSE(prefs->HasKey(key));
                EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + key + "\"")) << key;
            }
            EXPECT_FALSE(prefs->HasUnsavedChanges()) << "what was understood is in place already";
        }
        const auto aside = AsideCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / aside[0]), c.content) << "the copy is the file as found";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0])) << "logged where it went";
        if (c.kept.empty()) {
            EXPECT_FALSE(files.Exists(File())) << "nothing understood, nothing to write";
        } else {
            EXPECT_EQ(nlohmann::json::parse(testing_support::TempFolder::ReadFile(File())), c.kept);
        }

        // Opened again, the rewritten file is understood: no new warning, no second copy.
        log.Clear();
        Open();
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(AsideCopies().size(), 1u);
        std::filesystem::remove(temp / aside[0]);
    }
}

// Reading the preferences, or moving them, fails with the given error, while everything else goes to the system.
class FailingReads : public PosixFileOps {
public:
    // The one path whose opening for reading and whose renaming can fail; it has to be set before
    // use.
    std::filesystem::path file;
    // For this and the two fields below, 0 means that the call does not fail.
    int openError = 0;
    int readError = 0;
    int renameError = 0;

    int Rename(const char* from, const char* to) override {
        // Only a move of the preferences file itself fails. The rename that ends an atomic write
        // starts from a temporary name and would pass, so a wrongful write would show.
        if (renameError != 0 && file == from) {
            errno = renameError;
            return -1;
        }
        return PosixFileOps::Rename(from, to);
    }

    int Open(const char* path, int flags, mode_t mode) override {
        // O_ACCMODE masks out the other flags, leaving the access mode. Opening for writing is let
        // through on purpose, so that leaving the file alone has to be the choice of
        // FilePreferences and not a side effect of the fault.
        if (openError != 0 && file == path && (flags & O_ACCMODE) == O_RDONLY) {
            errno = openError;
            return -1;
        }
        return PosixFileOps::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, size_t size) override {
        // A descriptor does not tell its path, so once this is set every read fails, not just
        // those of the preferences file.
        if (readError != 0) {
            errno = readError;
            return -1;
        }
        return PosixFileOps::Read(fd, buffer, size);
    }
};

// Puts something at the path and names the calls that fail, along with the words the log must
// contain.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    int openError = 0;
    int readError = 0;
    int renameError = 0;
    const char* logged = "cannot be read";
};

// What is at the path, for checking that it is left exactly as it was.
std::string Snapshot(const std::filesystem::path& path) {
    const auto status = std::filesystem::symlink_status(path);
    std::string text = std::to_string(static_cast<int>(status.type()));
    if (status.type() == std::filesystem::file_type::regular) text += ":" + testing_support::TempFolder::ReadFile(path);
    if (status.type() == std::filesystem::file_type::symlink)
        text += ":" + std::filesystem::read_symlink(path).string();
    return text;
}

TEST_F(FilePreferencesTest, FileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    const auto goodFile = [](const std::filesystem::path& path) {
        testing_support::TempFolder::WriteFile(path, R"({"volume": "0.5"})");
    };
    const UnreadableCase cases[] = {
        {"permission denied", goodFile, EACCES, 0},
        {"input/output error", goodFile, 0, EIO},
        {"a folder in its place", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
        {"a FIFO in its place", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a loop of links",
         [](const std::filesystem::path& path) { std::filesystem::create_symlink(path.filename(), path); }},
        // Without a copy aside, writing would lose what was not understood.
        {"damaged and cannot be moved aside",
         [](const std::filesystem::path& path) { testing_support::TempFolder::WriteFile(path, R"({"volume": 5})"); }, 0,
         0, EACCES, "cannot be moved aside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(File());
        c.make(File());
        const std::string before = Snapshot(File());
        FailingReads ops;
        ops.file = File();
        ops.openError = c.openError;
        ops.readError = c.readError;
        ops.renameError = c.renameError;
        DiskFileSystem faulty(ops);
        log.Clear();
        {
            FilePreferences prefs(faulty, File(), &log);
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
            EXPECT_TRUE(prefs.IsReadOnly());
            prefs.SetString("volume", "0.9");
            EXPECT_EQ(prefs.GetString("volume"), "0.9") << "it keeps working in memory";
            const FileResult saved = prefs.Save();
            EXPECT_FALSE(saved.Ok());
            EXPECT_NE(saved.error.find(File().string()), std::string::npos) << saved.error;
            EXPECT_EQ(Snapshot(File()), before);
        }
        EXPECT_EQ(Snapshot(File()), before) << "nor when the preferences end";
        EXPECT_TRUE(AsideCopies().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one error, not one per save";
    }
}

TEST_F(FilePreferencesTest, FailedSaveIsReportedAndKeepsTheChangesPending) {
    // A missing folder reads like a missing file, so the preferences start empty and writable, and
    // only the save fails.
    FilePreferences prefs(files, temp / "missing-folder" / "preferences.json", &log);
    prefs.SetString("k", "v");
    const FileResult result = prefs.Save();
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save preferences"));

    // With the folder in place, the same instance saves the change that was still pending, without
    // its being set again.
    std::filesystem::create_directory(temp / "missing-folder");
    EXPECT_TRUE(prefs.Save().Ok());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

// The disk, counting the writes that reach it.
class CountingFileSystem : public DiskFileSystem {
public:
    int writes = 0;
    FileResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text) override {
        // Counted before the call is passed on, so a write that fails counts too.
        ++writes;
        return DiskFileSystem::WriteTextAtomic(path, text);
    }
};

// A way of using the preferences and the number of writes it may cause, the one from the
// destructor included.
struct WriteCase {
    const char* name;
    std::function<void(FilePreferences&)> use;
    int writes;
};

TEST_F(FilePreferencesTest, WrittenOnlyWhenSomethingChanged) {
    const WriteCase cases[] = {
        {"opened and closed", [](FilePreferences&) {}, 0},
        {"saved without changes", [](FilePreferences& p) { p.Save(); }, 0},
        {"set to the value it has",
         [](FilePreferences& p) {
             p.SetString("volume", "0.5");
             p.Save();
         },
         0},
        {"changed and changed back",
         [](FilePreferences& p) {
             p.SetString("volume", "0.9");
             p.SetString("volume", "0.5");
             p.Save();
         },
         0},
        {"added and deleted",
         [](FilePreferences& p) {
             p.SetString("new", "x");
             p.DeleteKey("new");
             p.Save();
         },
         0},
        {"absent key deleted",
         [](FilePreferences& p) {
             p.DeleteKey("absent");
             p.Save();
         },
         0},
        {"changed and saved twice",
         [](FilePreferences& p) {
             p.SetString("volume", "0.9");
             p.Save();
             p.Save();
         },
         1},
        {"changed, saved, changed again",
         [](FilePreferences& p) {
             p.SetString("volume", "0.9");
             p.Save();
             p.SetString("volume", "1");
             p.Save();
         },
         2},
        {"changed and left to the destructor", [](FilePreferences& p) { p.DeleteKey("volume"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder::WriteFile(File(), R"({"volume": "0.5"})");
        CountingFileSystem counting;
        {
            FilePreferences prefs(counting, File(), &log);
            c.use(prefs);
        }
        EXPECT_EQ(counting.writes, c.writes);
    }
}

// Covers the case of a preferences file kept elsewhere and linked into place: moving aside and
// saving must both act on the real file.
TEST_F(FilePreferencesTest, LinkedFileStaysLinked) {
    const std::filesystem::path real = temp / "dotfiles" / "popline.json";
    std::filesystem::create_directory(temp / "dotfiles");
    testing_support::TempFolder::WriteFile(real, "{broken");
    // The target is relative to the folder of the link, so it leads to the damaged file made
    // above.
    std::filesystem::create_symlink("dotfiles/popline.json", File());
    {
        auto prefs = Open();
        prefs->SetString("volume", "0.7");
        ASSERT_TRUE(prefs->Save().Ok());
    }
    // Moving or replacing the path as given would have left no link here.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(nlohmann::json::parse(testing_support::TempFolder::ReadFile(real)), nlohmann::json({{"volume", "0.7"}}));
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "dotfiles")) {
        // Whatever is not the real file has to be the copy; a leftover temporary file would make
        // the count two.
        if (entry.path().filename() != "popline.json") aside.push_back(entry.path().filename());
    }
    ASSERT_EQ(aside.size(), 1u) << "the damaged text is kept beside the file the link points to";
    EXPECT_EQ(aside[0].rfind("popline.json.corrupt-", 0), 0u) << aside[0];
    // The damaged text has to survive unchanged although a new file now stands under the old name.
    EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / "dotfiles" / aside[0]), "{broken");
}

}  // namespace
}  // namespace engine
