#pragma once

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
};

}  // namespace engine
