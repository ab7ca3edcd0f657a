#pragma once

#include "engine/services/IFileOps.h"

namespace engine {

// IFileOps straight onto the system calls.
class PosixFileOps : public IFileOps {
public:
    // A shared instance; it holds no state.
    static PosixFileOps& Instance();

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, size_t size) override;
    ssize_t Write(int fd, const void* data, size_t size) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
    int Lstat(const char* path, struct stat* info) override;
    int Fstat(int fd, struct stat* info) override;
    ssize_t Readlink(const char* path, char* buffer, size_t size) override;
};

}  // namespace engine
