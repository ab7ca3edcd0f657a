#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

// The POSIX calls DiskFileSystem makes, behind a seam so tests can make one of them fail.
// Each behaves like the call of the same name: -1 with errno set on failure.
class IFileOps {
public:
    virtual ~IFileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
    // lstat: what is at path itself, a symbolic link not followed.
    virtual int Lstat(const char* path, struct stat* info) = 0;
    virtual int Fstat(int fd, struct stat* info) = 0;
    // readlink: the link's text, not terminated, at most size bytes.
    virtual ssize_t Readlink(const char* path, char* buffer, size_t size) = 0;
};

}  // namespace engine
