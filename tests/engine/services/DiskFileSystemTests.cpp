#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/services/DiskFileSystem.h"
#include "engine/services/PosixFileOps.h"

namespace engine {
namespace {

enum class Call { Open, Write, Fsync, Close, Rename };

// Real system calls, except that the nth use of one kind of call fails with the given errno,
// and writes can be limited to a few bytes at a time.
class FaultyFileOps : public PosixFileOps {
public:
    Call failing = Call::Open;
    int failOnUse = 0;  // 1-based; 0 never fails
    int failWith = EIO;
    std::size_t maxWrite = 0;  // 0 leaves writes whole
    bool interruptFirstWrite = false;

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails(Call::Open) ? -1 : PosixFileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (interruptFirstWrite) {
            interruptFirstWrite = false;
            errno = EINTR;
            return -1;
        }
        if (Fails(Call::Write)) return -1;
        return PosixFileOps::Write(fd, data, maxWrite != 0 && size > maxWrite ? maxWrite : size);
    }
    int Fsync(int fd) override { return Fails(Call::Fsync) ? -1 : PosixFileOps::Fsync(fd); }
    int Close(int fd) override {
        // Close for real even when reporting failure, as Linux does, so no descriptor leaks.
        const int result = PosixFileOps::Close(fd);
        return Fails(Call::Close) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails(Call::Rename) ? -1 : PosixFileOps::Rename(from, to);
    }

private:
    bool Fails(Call call) {
        if (call != failing || failOnUse == 0) return false;
        if (++uses[static_cast<int>(call)] != failOnUse) return false;
        errno = failWith;
        return true;
    }
    int uses[5] = {};
};

class DiskFileSystemTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    DiskFileSystem files;

    std::filesystem::path Target() const { return temp / "save.json"; }
    // Anything in the folder besides the listed names, e.g. a leftover temporary file.
    std::vector<std::string> Strays(const std::vector<std::string>& expected) const {
        std::vector<std::string> strays;
        for (const auto& name : temp.Names()) {
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) strays.push_back(name);
        }
        return strays;
    }
};

TEST_F(DiskFileSystemTest, WrittenTextReadsBackByteForByte) {
    const std::string cases[] = {
        "",
        "plain",
        "line one\nline two\r\n",
        "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\x88",
        std::string("nul\0inside", 10),
        std::string(100000, 'x') + "end",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(files.WriteTextAtomic(Target(), text).Ok());
        const ReadTextResult read = files.ReadText(Target());
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(*read.text, text);
        EXPECT_EQ(Strays({"save.json"}), std::vector<std::string>{});
    }
}

TEST_F(DiskFileSystemTest, OverwriteWithShorterTextLeavesNoTail) {
    ASSERT_TRUE(files.WriteTextAtomic(Target(), "a much longer first version").Ok());
    ASSERT_TRUE(files.WriteTextAtomic(Target(), "short").Ok());
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), "short");
}

TEST_F(DiskFileSystemTest, RelativePathIsWrittenInTheWorkingFolder) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    const FileResult result = files.WriteTextAtomic("relative.txt", "here");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / "relative.txt"), "here");
}

TEST_F(DiskFileSystemTest, ReadingMissingFileOrFolderFails) {
    const ReadTextResult missing = files.ReadText(temp / "absent.txt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.notFound);
    EXPECT_NE(missing.error.find(std::strerror(ENOENT)), std::string::npos) << missing.error;

    const ReadTextResult folder = files.ReadText(temp.Path());
    EXPECT_FALSE(folder.Ok());
    EXPECT_FALSE(folder.notFound);
    EXPECT_FALSE(folder.error.empty());
}

TEST_F(DiskFileSystemTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    const FileResult result = files.WriteTextAtomic(temp / "no-such-folder" / "save.json", "text");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(std::strerror(ENOENT)), std::string::npos) << result.error;
    EXPECT_EQ(Strays({}), std::vector<std::string>{});
}

TEST_F(DiskFileSystemTest, FailedRenameOntoFolderRemovesTheTemporaryFile) {
    // Renaming a file over a non-empty folder fails for real, even as root.
    std::filesystem::create_directory(Target());
    testing_support::TempFolder::WriteFile(Target() / "inside", "kept");
    const FileResult result = files.WriteTextAtomic(Target(), "text");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(std::strerror(EISDIR)), std::string::npos) << result.error;
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target() / "inside"), "kept");
    EXPECT_EQ(Strays({"save.json"}), std::vector<std::string>{});
}

struct FaultCase {
    const char* name;
    Call call;
    int use;
    int error;
    bool replaced;  // whether the new text is in place despite the error
};

TEST_F(DiskFileSystemTest, EachFailingCallIsReportedAndHandled) {
    const FaultCase cases[] = {
        {"creating the temporary file", Call::Open, 1, EACCES, false},
        {"writing", Call::Write, 1, ENOSPC, false},
        {"writing after a short write", Call::Write, 2, EIO, false},
        {"syncing the file", Call::Fsync, 1, EIO, false},
        {"closing the file", Call::Close, 1, EDQUOT, false},
        {"renaming", Call::Rename, 1, EXDEV, false},
        {"opening the folder", Call::Open, 2, EMFILE, true},
        {"syncing the folder", Call::Fsync, 2, EIO, true},
    };
    const std::string oldText = "old save";
    const std::string newText = "new save that is long enough to need two limited writes";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder::WriteFile(Target(), oldText);
        FaultyFileOps ops;
        ops.failing = c.call;
        ops.failOnUse = c.use;
        ops.failWith = c.error;
        ops.maxWrite = 32;
        DiskFileSystem faulty(ops);

        const FileResult result = faulty.WriteTextAtomic(Target(), newText);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos) << result.error;
        EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), c.replaced ? newText : oldText);
        EXPECT_EQ(Strays({"save.json"}), std::vector<std::string>{});
    }
}

TEST_F(DiskFileSystemTest, ShortAndInterruptedWritesStillWriteEverything) {
    FaultyFileOps ops;
    ops.maxWrite = 3;
    ops.interruptFirstWrite = true;
    DiskFileSystem trickle(ops);
    const std::string text = "written three bytes at a time";
    ASSERT_TRUE(trickle.WriteTextAtomic(Target(), text).Ok());
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), text);
}

TEST_F(DiskFileSystemTest, ExistsSeesFilesAndFolders) {
    testing_support::TempFolder::WriteFile(temp / "file", "");
    std::filesystem::create_directory(temp / "folder");
    EXPECT_TRUE(files.Exists(temp / "file"));
    EXPECT_TRUE(files.Exists(temp / "folder"));
    EXPECT_FALSE(files.Exists(temp / "missing"));
}

TEST_F(DiskFileSystemTest, MoveAsideRenamesWithoutOverwritingEarlierCopies) {
    testing_support::TempFolder::WriteFile(Target(), "first bad");
    const MoveAsideResult first = files.MoveAside(Target(), "corrupt-1");
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.movedTo, temp / "save.json.corrupt-1");
    EXPECT_FALSE(files.Exists(Target()));

    testing_support::TempFolder::WriteFile(Target(), "second bad");
    const MoveAsideResult second = files.MoveAside(Target(), "corrupt-1");
    ASSERT_TRUE(second.Ok()) << second.error;
    EXPECT_EQ(second.movedTo, temp / "save.json.corrupt-1-2");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(first.movedTo), "first bad");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(second.movedTo), "second bad");

    const MoveAsideResult missing = files.MoveAside(temp / "absent", "x");
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.movedTo.empty());
}

TEST_F(DiskFileSystemTest, MoveAsideReportsAFailedRename) {
    testing_support::TempFolder::WriteFile(Target(), "bad");
    FaultyFileOps ops;
    ops.failing = Call::Rename;
    ops.failOnUse = 1;
    ops.failWith = EROFS;
    DiskFileSystem faulty(ops);
    const MoveAsideResult result = faulty.MoveAside(Target(), "corrupt");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(std::strerror(EROFS)), std::string::npos) << result.error;
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), "bad");
}

}  // namespace
}  // namespace engine
