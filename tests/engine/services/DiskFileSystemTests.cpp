#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/services/DiskFileSystem.h"
#include "engine/services/PosixFileOps.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The values index FaultyFileOps::uses, so a new kind needs a larger array there.
enum class Call { Open, Write, Fsync, Close, Rename, Lstat };

// Real system calls, except that the nth use of one kind of call fails with the given errno,
// and writes can be limited to a few bytes at a time.
class FaultyFileOps : public PosixFileOps {
public:
    // Only this kind of call can fail; the others go straight to the system.
    Call failing = Call::Open;
    int failOnUse = 0;  // 1-based; 0 never fails
    int failWith = EIO;
    std::size_t maxWrite = 0;  // 0 leaves writes whole
    bool interruptFirstWrite = false;

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails(Call::Open) ? -1 : PosixFileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        // Checked before Fails, so the interrupted attempt does not count as a use of Write.
        if (interruptFirstWrite) {
            interruptFirstWrite = false;
            errno = EINTR;
            return -1;
        }
        if (Fails(Call::Write)) return -1;
        // Passing on a smaller size yields a genuine short write: the caller gets the smaller
        // count back and has to send the rest itself.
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
    int Lstat(const char* path, struct stat* info) override {
        return Fails(Call::Lstat) ? -1 : PosixFileOps::Lstat(path, info);
    }

private:
    // Counts the uses of the chosen kind and fails exactly one of them. With failOnUse 2 the first
    // use passes, the second sets errno and fails, and the third passes again, so cleanup after
    // the failure reaches the system.
    bool Fails(Call call) {
        if (call != failing || failOnUse == 0) return false;
        if (++uses[static_cast<int>(call)] != failOnUse) return false;
        // Callers turn a true result into -1, and errno then tells DiskFileSystem the cause, as
        // after a real system call.
        errno = failWith;
        return true;
    }
    // One counter for each value of Call, kept for the life of the object; a fresh count needs a
    // new FaultyFileOps.
    int uses[6] = {};
};

class DiskFileSystemTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    DiskFileSystem files;

    std::filesystem::path Target() const { return temp / "save.json"; }
    // Removes everything in the folder, for the next row of a table.
    void Empty() const {
        for (const auto& name : temp.Names()) std::filesystem::remove_all(temp / name);
    }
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
    // The rows cover text that a text-mode or C-string path would damage: an empty file, mixed
    // line ends, multi-byte UTF-8, and a nul inside, where the length 10 keeps the six characters
    // after it. The last row is 100003 bytes, with a marker at the end to show a cut.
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
        // All rows write to the same target, so each one after the first also replaces an existing
        // file.
        ASSERT_TRUE(files.WriteTextAtomic(Target(), text).Ok());
        const ReadTextResult read = files.ReadText(Target());
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(*read.text, text);
        EXPECT_EQ(Strays({"save.json"}), std::vector<std::string>{});
    }
}

TEST_F(DiskFileSystemTest, OverwriteWithShorterTextLeavesNoTail) {
    // Rewriting the old file in place without truncating it would leave "short" followed by the
    // rest of the first version.
    ASSERT_TRUE(files.WriteTextAtomic(Target(), "a much longer first version").Ok());
    ASSERT_TRUE(files.WriteTextAtomic(Target(), "short").Ok());
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), "short");
}

TEST_F(DiskFileSystemTest, RelativePathIsWrittenInTheWorkingFolder) {
    // The working folder belongs to the whole process, so it is put back before the first ASSERT,
    // which could leave the test early.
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
    // Callers use this flag to tell an absent file, which can be normal, from one that exists but
    // cannot be read, as the folder below.
    EXPECT_TRUE(missing.notFound);
    EXPECT_NE(missing.error.find(std::strerror(ENOENT)), std::string::npos) << missing.error;

    const ReadTextResult folder = files.ReadText(temp.Path());
    EXPECT_FALSE(folder.Ok());
    EXPECT_FALSE(folder.notFound);
    EXPECT_FALSE(folder.error.empty());
}

TEST_F(DiskFileSystemTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    // The parent is not created on demand, so the error is the system's own ENOENT.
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

// One failing system call: the use of that call which fails, counted from 1, and the errno it
// fails with.
struct FaultCase {
    const char* name;
    Call call;
    int use;
    int error;
    bool replaced;  // whether the new text is in place despite the error
};

TEST_F(DiskFileSystemTest, EachFailingCallIsReportedAndHandled) {
    // A write opens and syncs twice, first the temporary file and then the folder that holds it.
    // The folder steps come after the rename, so their failure is reported although the new text
    // is already in place; a failure up to the rename leaves the old text.
    const FaultCase cases[] = {
        {"creating the temporary file", Call::Open, 1, EACCES, false},
        {"writing", Call::Write, 1, ENOSPC, false},
        {"writing after a short write", Call::Write, 2, EIO, false},
        {"syncing the file", Call::Fsync, 1, EIO, false},
        {"closing the file", Call::Close, 1, EDQUOT, false},
        {"renaming", Call::Rename, 1, EXDEV, false},
        {"opening the folder", Call::Open, 2, EMFILE, true},
        {"syncing the folder", Call::Fsync, 2, EIO, true},
        {"looking at the target", Call::Lstat, 1, EACCES, false},
    };
    const std::string oldText = "old save";
    // 55 characters, so with maxWrite 32 it goes out as 32 and then 23 bytes. The row that fails
    // the second write needs that second call to happen.
    const std::string newText = "new save that is long enough to need two limited writes";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old text back, since a row with replaced set leaves the new one behind.
        testing_support::TempFolder::WriteFile(Target(), oldText);
        // Made anew for each row so that the use counter starts at zero.
        FaultyFileOps ops;
        ops.failing = c.call;
        ops.failOnUse = c.use;
        ops.failWith = c.error;
        ops.maxWrite = 32;
        DiskFileSystem faulty(ops);

        const FileResult result = faulty.WriteTextAtomic(Target(), newText);
        EXPECT_FALSE(result.Ok());
        // The system's own message has to survive into the error, so the user can tell a full disk
        // from a missing right.
        EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos) << result.error;
        EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), c.replaced ? newText : oldText);
        EXPECT_EQ(Strays({"save.json"}), std::vector<std::string>{});
    }
}

TEST_F(DiskFileSystemTest, ShortAndInterruptedWritesStillWriteEverything) {
    FaultyFileOps ops;
    // The 29 characters need ten writes, nine of three bytes and one of two, after a first attempt
    // that ends in EINTR. Treating a short count or EINTR as the end would lose text or fail the
    // save.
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
    // The same label is used again on purpose: save.json.corrupt-1 is taken, so the second copy
    // gets -2 added rather than replacing the first.
    const MoveAsideResult second = files.MoveAside(Target(), "corrupt-1");
    ASSERT_TRUE(second.Ok()) << second.error;
    EXPECT_EQ(second.movedTo, temp / "save.json.corrupt-1-2");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(first.movedTo), "first bad");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(second.movedTo), "second bad");

    // Nothing to move is a failure, and movedTo stays empty so that no caller reports a copy that
    // does not exist.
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
    // A failed move must leave the file under its old name with its content untouched.
    EXPECT_EQ(testing_support::TempFolder::ReadFile(Target()), "bad");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
    const char* name;
    std::string target;              // where the text must land, relative to the temporary folder
    std::vector<std::string> links;  // links made first, each "link=points-to"
    // False leaves the last link dangling, and the write then has to create the file.
    bool targetExists = true;
};

TEST_F(DiskFileSystemTest, WritingThroughALinkReplacesTheFileItPointsTo) {
    // A link's relative target counts from the folder of the link, not from the working folder:
    // deep/save.json pointing to ../other/real.json must reach other/real.json in the temporary
    // folder.
    const LinkCase cases[] = {
        {"absolute link", "real.json", {"save.json=@/real.json"}},
        {"relative link", "real.json", {"save.json=real.json"}},
        {"link into another folder", "other/real.json", {"save.json=other/real.json"}},
        {"relative link with ..", "other/real.json", {"deep/save.json=../other/real.json"}},
        {"chain of two links", "real.json", {"save.json=middle.json", "middle.json=real.json"}},
        {"dangling link creates its target", "real.json", {"save.json=real.json"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Empty();
        // Both folders are made for every row, so the search for leftovers below can list them
        // without checking.
        fs::create_directories(temp / "other");
        fs::create_directories(temp / "deep");
        if (c.targetExists) testing_support::TempFolder::WriteFile(temp / c.target, "old text");
        std::string linkName;
        for (const auto& link : c.links) {
            // Splits at the first "=". In save.json=@/real.json the link is save.json, and the
            // leading @ becomes the temporary folder's path, which gives an absolute target that a
            // fixed table could not spell out.
            const auto equals = link.find('=');
            std::string pointsTo = link.substr(equals + 1);
            if (pointsTo.rfind('@', 0) == 0) pointsTo = (temp.Path().string() + pointsTo.substr(1));
            // The target text is stored as given and need not exist yet, so links can be made in
            // any order and may dangle.
            fs::create_symlink(pointsTo, temp / link.substr(0, equals));
            if (linkName.empty()) linkName = link.substr(0, equals);
        }

        const FileResult result = files.WriteTextAtomic(temp / linkName, "new text");
        ASSERT_TRUE(result.Ok()) << result.error;
        // Renaming the temporary file over the link's own path would also make the new text
        // readable there, but would turn the link into a file and leave the real target with the
        // old text.
        EXPECT_TRUE(fs::is_symlink(temp / linkName)) << "the link is kept";
        EXPECT_FALSE(fs::is_symlink(temp / c.target));
        EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / c.target), "new text");
        EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / linkName), "new text");
        // The temporary file could be left beside the link or beside its target, so all three
        // folders are searched.
        for (const auto& folder : {temp.Path(), temp / "other", temp / "deep"}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
            }
        }
    }
}

TEST_F(DiskFileSystemTest, LinkLoopIsReportedWithoutWriting) {
    // a points to b and b back to a, so following the links never arrives at a file; the write has
    // to give up with ELOOP instead of going round for ever.
    fs::create_symlink("b", temp / "a");
    fs::create_symlink("a", temp / "b");
    const FileResult result = files.WriteTextAtomic(temp / "a", "text");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(std::strerror(ELOOP)), std::string::npos) << result.error;
    EXPECT_TRUE(fs::is_symlink(temp / "a"));
    EXPECT_TRUE(fs::is_symlink(temp / "b"));
    EXPECT_EQ(Strays({"a", "b"}), std::vector<std::string>{});
}

struct SpecialCase {
    const char* name;
    const char* kind;       // as the error names it
    std::string readError;  // what a failed read says, when not the kind (the system refuses to open a socket)
    // Makes the thing at the path; false when this machine does not allow it.
    std::function<bool(const fs::path&)> make;
    // Rows with a link check the link as well as what it leads to, since replacing the link by a
    // file would otherwise go unseen.
    std::function<bool(const fs::path&)> stillThere;
};

bool MakeFifo(const fs::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
// Binding is what creates the socket's file. It stays in the folder after the descriptor is
// closed, so nothing needs to keep listening.
bool MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte before the end, so sun_path keeps its
    // closing nul.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
// A null device of our own in the temporary folder; needs the right to make device files.
bool MakeDevice(const fs::path& path) { return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }
bool LinkTo(const fs::path& path, const fs::path& target) {
    // With an error_code a refused link becomes a false result, and the row is skipped instead of
    // the test ending in an exception.
    std::error_code error;
    fs::create_symlink(target, path, error);
    return !error;
}

// What is not a regular file, straight or through a link; /dev/null is only ever reached through a
// link in the temporary folder, so a broken check replaces the link and never the device.
std::vector<SpecialCase> SpecialCases() {
    auto isFifo = [](const fs::path& p) { return fs::is_fifo(p); };
    auto isSocket = [](const fs::path& p) { return fs::is_socket(p); };
    auto isDevice = [](const fs::path& p) { return fs::is_character_file(p); };
    return {
        {"FIFO", "a FIFO", {}, MakeFifo, isFifo},
        {"link to a FIFO",
         "a FIFO",
         {},
         [](const fs::path& p) { return MakeFifo(p.parent_path() / "pipe") && LinkTo(p, "pipe"); },
         [isFifo](const fs::path& p) { return fs::is_symlink(p) && isFifo(p); }},
        {"socket", "a socket", std::strerror(ENXIO), MakeSocket, isSocket},
        {"character device", "a character device", {}, MakeDevice, isDevice},
        {"link to /dev/null",
         "a character device",
         {},
         [](const fs::path& p) { return LinkTo(p, "/dev/null"); },
         [isDevice](const fs::path& p) { return fs::is_symlink(p) && isDevice(p); }},
    };
}

// Reads with a deadline: opening a FIFO for reading waits for a writer, so after a while the test
// opens it for writing itself, which lets a blocked read end, and reports that it had blocked.
ReadTextResult ReadWithin(DiskFileSystem& files, const fs::path& path, bool& blocked) {
    // Runs on a thread of its own so that this one can keep the time. The captured references stay
    // valid because get() below waits for the read to end before the function returns.
    auto reading = std::async(std::launch::async, [&] { return files.ReadText(path); });
    blocked = reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout;
    if (blocked) {
        // With O_NONBLOCK this open fails at once when no reader is waiting, rather than blocking
        // the test in turn. Closing the write end right away gives the blocked reader an end of
        // file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    return reading.get();
}

TEST_F(DiskFileSystemTest, WhatIsNotARegularFileIsNeitherReplacedNorRead) {
    for (const auto& c : SpecialCases()) {
        SCOPED_TRACE(c.name);
        Empty();
        // Making a device usually needs root and some systems refuse other kinds, so a row that
        // cannot be set up is noted and passed over rather than failed.
        if (!c.make(Target())) {
            std::printf("[   NOTE   ] %s cannot be made here (%s); row skipped\n", c.name, std::strerror(errno));
            continue;
        }

        const FileResult written = files.WriteTextAtomic(Target(), "text");
        EXPECT_FALSE(written.Ok());
        EXPECT_NE(written.error.find(Target().string()), std::string::npos) << written.error;
        // The write names the kind of thing in its way, for instance "a FIFO", also when the path
        // is a link to it.
        EXPECT_NE(written.error.find(c.kind), std::string::npos) << written.error;
        EXPECT_TRUE(c.stillThere(Target())) << "left as it was";

        bool blocked = false;
        const ReadTextResult read = ReadWithin(files, Target(), blocked);
        EXPECT_FALSE(blocked) << "the read waited for a writer";
        EXPECT_FALSE(read.Ok());
        // Something is there, so reporting it as not found would invite the caller to start afresh
        // and write over it.
        EXPECT_FALSE(read.notFound);
        // A socket cannot be opened at all, so its read fails with the system's ENXIO text before
        // the kind is known; the other rows name the kind.
        EXPECT_NE(read.error.find(c.readError.empty() ? c.kind : c.readError), std::string::npos) << read.error;

        // "pipe" is the FIFO behind the link in the second row; the other rows simply do not have
        // it.
        std::vector<std::string> expected{"save.json", "pipe"};
        EXPECT_EQ(Strays(expected), std::vector<std::string>{});
    }
}

TEST_F(DiskFileSystemTest, MoveAsideThroughALinkMovesTheFileAndKeepsTheLink) {
    fs::create_directory(temp / "other");
    testing_support::TempFolder::WriteFile(temp / "other" / "real.json", "bad");
    fs::create_symlink("other/real.json", Target());

    const MoveAsideResult moved = files.MoveAside(Target(), "corrupt-1");
    ASSERT_TRUE(moved.Ok()) << moved.error;
    // The suffix goes on the name of the real file and the copy stays in its folder. Moving the
    // link instead would leave the damaged text in place under its own name.
    EXPECT_EQ(moved.movedTo, temp / "other" / "real.json.corrupt-1");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(moved.movedTo), "bad");
    EXPECT_TRUE(fs::is_symlink(Target()));
    EXPECT_FALSE(files.Exists(temp / "other" / "real.json"));

    // The link dangles after the move, and writing through it creates the real file again, so
    // moving aside and then saving works for linked files too.
    ASSERT_TRUE(files.WriteTextAtomic(Target(), "fresh").Ok());
    EXPECT_EQ(testing_support::TempFolder::ReadFile(temp / "other" / "real.json"), "fresh");
    EXPECT_TRUE(fs::is_symlink(Target()));
}

}  // namespace
}  // namespace engine
