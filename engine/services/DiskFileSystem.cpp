#include "engine/services/DiskFileSystem.h"

#include <fcntl.h>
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

}  // namespace

DiskFileSystem::DiskFileSystem(IFileOps& ops) : ops(ops) {}

DiskFileSystem::DiskFileSystem() : DiskFileSystem(PosixFileOps::Instance()) {}

ReadTextResult DiskFileSystem::ReadText(const std::filesystem::path& path) {
    ReadTextResult result;
    const int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int error = errno;
        result.notFound = error == ENOENT;
        result.error = Describe("cannot open", path, error);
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
    const std::filesystem::path temporary = TemporaryPathFor(path);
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
    if (ops.Rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        return abandon("cannot replace " + path.string() + " with " + temporary.string() + ": " + ErrnoText(error));
    }

    // Without syncing the folder the rename itself may be lost in a crash.
    const std::filesystem::path folder = FolderOf(path);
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
    if (!Exists(path)) return MoveAsideResult{{}, Describe("cannot move aside", path, ENOENT)};
    const std::string base = path.filename().string() + "." + std::string(suffix);
    constexpr int attempts = 1000;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::filesystem::path target = FolderOf(path) / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // Earlier aside copies are kept; another process racing for the same name is not guarded against.
        if (Exists(target)) continue;
        if (ops.Rename(path.c_str(), target.c_str()) != 0) {
            const int error = errno;
            return MoveAsideResult{{}, "cannot move " + path.string() + " to " + target.string() + ": " +
                                           ErrnoText(error)};
        }
        return MoveAsideResult{std::move(target), {}};
    }
    return MoveAsideResult{{}, "cannot move aside " + path.string() + ": every name up to " + base + "-" +
                                   std::to_string(attempts) + " is taken"};
}

}  // namespace engine
