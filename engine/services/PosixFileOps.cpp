/*
 * Passes each file operation straight to the matching POSIX or C library call and returns its
 * result unchanged. A failure therefore arrives as -1 with the reason in errno, which the caller
 * must read before another call overwrites it. Nothing here retries or loops, so short reads and
 * writes and interrupted calls are left to the caller.
 */
#include "engine/services/PosixFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

// Built on first use; C++ makes the initialisation of a local static thread-safe.
PosixFileOps& PosixFileOps::Instance() {
    static PosixFileOps instance;
    return instance;
}

int PosixFileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t PosixFileOps::Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }

ssize_t PosixFileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int PosixFileOps::Fsync(int fd) { return ::fsync(fd); }

int PosixFileOps::Close(int fd) { return ::close(fd); }

// On POSIX this replaces an existing target atomically.
int PosixFileOps::Rename(const char* from, const char* to) { return std::rename(from, to); }

int PosixFileOps::Unlink(const char* path) { return ::unlink(path); }

int PosixFileOps::Lstat(const char* path, struct stat* info) { return ::lstat(path, info); }

int PosixFileOps::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }

// readlink adds no terminating null, so only the returned number of bytes is valid.
ssize_t PosixFileOps::Readlink(const char* path, char* buffer, size_t size) { return ::readlink(path, buffer, size); }

}  // namespace engine
