#include "engine/services/DiskFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/services/PosixFileOps.h"

namespace engine {

namespace {

std::atomic<unsigned long long> temporaryCounter{0};

std::string ErrnoText(int error) { return std::system_category().message(error); }

std::string Describe(std::string_view action, const std::filesystem::path& path, int error) {
    std::string text(action);
    text += ' ';
    text += path.string();
    text += ": ";
    text += ErrnoText(error);
    return text;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The pid and a process-wide counter keep concurrent writers, in or out of this process, off each other's file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    const unsigned long long n = temporaryCounter.fetch_add(1);
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    return FolderOf(path) / name;
}

// How a thing that is neither a regular file nor a folder is named in an error.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

// "path", or "path (link to target)" when a link was followed to get there.
std::string Shown(const std::filesystem::path& path, const std::filesystem::path& resolved) {
    if (resolved == path) return path.string();
    return path.string() + " (link to " + resolved.string() + ")";
}

// What is wrong with replacing or reading a thing of this mode, empty for a regular file.
// A folder keeps the system's own words, which callers and tests already know.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return ErrnoText(EISDIR);
    return "it is " + KindOf(mode) + ", and only regular files are read or replaced";
}

}  // namespace

DiskFileSystem::Destination DiskFileSystem::Resolve(const std::filesystem::path& path) {
    Destination destination;
    destination.path = path;
    // The same limit the kernel puts on links followed in one lookup.
    constexpr int maxLinks = 40;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (ops.Lstat(destination.path.c_str(), &info) != 0) {
            const int error = errno;
            // Nothing there yet: a new file, or the missing target of a dangling link, which a write creates.
            if (error != ENOENT) destination.error = Describe("cannot look up", destination.path, error);
            return destination;
        }
        if (!S_ISLNK(info.st_mode)) {
            destination.exists = true;
            destination.mode = info.st_mode;
            return destination;
        }
        if (followed == maxLinks) {
            destination.error = Describe("cannot follow the links of", path, ELOOP);
            return destination;
        }
        std::string target(256, '\0');
        while (true) {
            const ssize_t count = ops.Readlink(destination.path.c_str(), target.data(), target.size());
            if (count < 0) {
                destination.error = Describe("cannot read the link", destination.path, errno);
                return destination;
            }
            // A full buffer may mean a cut text; read again with more room.
            if (static_cast<std::size_t>(count) < target.size()) {
                target.resize(static_cast<std::size_t>(count));
                break;
            }
            target.resize(target.size() * 2);
        }
        // A relative target is relative to the link's folder; joining without normalising leaves ".."
        // for the kernel to resolve, as it would when following the link itself.
        const std::filesystem::path link(target);
        destination.path = link.is_absolute() ? link : FolderOf(destination.path) / link;
    }
}

DiskFileSystem::DiskFileSystem(IFileOps& ops) : ops(ops) {}

DiskFileSystem::DiskFileSystem() : DiskFileSystem(PosixFileOps::Instance()) {}

ReadTextResult DiskFileSystem::ReadText(const std::filesystem::path& path) {
    ReadTextResult result;
    // Non-blocking so that opening a FIFO with no writer returns at once and is refused below;
    // on a regular file the flag changes nothing.
    const int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        const int error = errno;
        result.notFound = error == ENOENT;
        result.error = Describe("cannot open", path, error);
        return result;
    }
    struct stat info {};
    if (ops.Fstat(fd, &info) != 0) {
        const int error = errno;
        ops.Close(fd);
        result.error = Describe("cannot look up", path, error);
        return result;
    }
    // A device or FIFO could block or never end.
    if (const std::string problem = NotARegularFile(info.st_mode); !problem.empty()) {
        ops.Close(fd);
        result.error = "cannot read " + path.string() + ": " + problem;
        return result;
    }
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t count = ops.Read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            ops.Close(fd);
            result.error = Describe("cannot read", path, error);
            return result;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ops.Close(fd);
    result.text = std::move(text);
    return result;
}

FileResult DiskFileSystem::WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
    if (path.filename().empty()) return FileResult{"cannot write " + path.string() + ": not a file name"};
    // Replace the file a link points to, not the link, so that a linked file stays linked.
    const Destination destination = Resolve(path);
    if (!destination.error.empty()) return FileResult{destination.error};
    const std::filesystem::path& target = destination.path;
    // Checked before anything is written; something put in its place after this check is still
    // replaced, which only another process racing with the game can do.
    if (destination.exists) {
        if (const std::string problem = NotARegularFile(destination.mode); !problem.empty()) {
            return FileResult{"cannot replace " + Shown(path, target) + ": " + problem};
        }
    }
    const std::filesystem::path temporary = TemporaryPathFor(target);
    const int fd = ops.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return FileResult{Describe("cannot create", temporary, errno)};

    auto abandon = [&](std::string error) {
        ops.Unlink(temporary.c_str());
        return FileResult{std::move(error)};
    };

    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ops.Write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A write of zero bytes makes no progress; treat it as a full disk rather than loop forever.
            const int error = count < 0 ? errno : ENOSPC;
            ops.Close(fd);
            return abandon(Describe("cannot write", temporary, error));
        }
        written += static_cast<std::size_t>(count);
    }
    if (ops.Fsync(fd) != 0) {
        const int error = errno;
        ops.Close(fd);
        return abandon(Describe("cannot flush", temporary, error));
    }
    // Some file systems report deferred write errors only on close.
    if (ops.Close(fd) != 0) return abandon(Describe("cannot close", temporary, errno));
    if (ops.Rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        return abandon("cannot replace " + Shown(path, target) + " with " + temporary.string() + ": " +
                       ErrnoText(error));
    }

    // Without syncing the folder the rename itself may be lost in a crash.
    const std::filesystem::path folder = FolderOf(target);
    const int folderFd = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0) return FileResult{Describe("wrote the file but cannot open its folder", folder, errno)};
    if (ops.Fsync(folderFd) != 0) {
        const int error = errno;
        ops.Close(folderFd);
        return FileResult{Describe("wrote the file but cannot flush its folder", folder, error)};
    }
    ops.Close(folderFd);
    return {};
}

bool DiskFileSystem::Exists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status so that a dangling link still counts as something in the way.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

MoveAsideResult DiskFileSystem::MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    // The file a link points to is what holds the text; moving it leaves the link in place for the
    // fresh file that is written next.
    const Destination source = Resolve(path);
    if (!source.error.empty()) return MoveAsideResult{{}, source.error};
    if (!source.exists) return MoveAsideResult{{}, Describe("cannot move aside", Shown(path, source.path), ENOENT)};
    const std::string base = source.path.filename().string() + "." + std::string(suffix);
    constexpr int attempts = 1000;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::filesystem::path target =
            FolderOf(source.path) / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // Earlier aside copies are kept; another process racing for the same name is not guarded against.
        if (Exists(target)) continue;
        if (ops.Rename(source.path.c_str(), target.c_str()) != 0) {
            const int error = errno;
            return MoveAsideResult{
                {}, "cannot move " + Shown(path, source.path) + " to " + target.string() + ": " + ErrnoText(error)};
        }
        return MoveAsideResult{std::move(target), {}};
    }
    return MoveAsideResult{{},
                           "cannot move aside " + path.string() + ": every name up to " + base + "-" +
                               std::to_string(attempts) + " is taken"};
}

}  // namespace engine
