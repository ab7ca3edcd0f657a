#pragma once

#include "engine/services/IFileOps.h"
#include "engine/services/IFileSystem.h"

namespace engine {

// IFileSystem on the local disk (Linux).
// WriteTextAtomic follows symbolic links to the file they point to (the target), refuses a target
// that exists but is not a regular file (a folder, device, FIFO or socket is never replaced), then
// writes a temporary file ".<name>.tmp-<pid>-<n>" in the target's folder, fsyncs it, renames it over
// the target and fsyncs the folder. A failure before the rename removes the temporary file and
// leaves the old target as it was; a failure of the final folder fsync is still reported, but the
// new text is then already in place (it may just not survive a crash).
// ReadText reads regular files only; MoveAside moves the file a link points to, next to it.
class DiskFileSystem : public IFileSystem {
public:
    // ops must outlive the file system; the default goes straight to the system calls.
    explicit DiskFileSystem(IFileOps& ops);
    DiskFileSystem();

    ReadTextResult ReadText(const std::filesystem::path& path) override;
    FileResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text) override;
    bool Exists(const std::filesystem::path& path) override;
    MoveAsideResult MoveAside(const std::filesystem::path& path, std::string_view suffix) override;

private:
    // Where a write to path lands once every link is followed.
    struct Destination {
        std::filesystem::path path;
        bool exists = false;  // something other than a link is there
        mode_t mode = 0;      // its type, when it exists
        std::string error;    // why the links could not be followed, empty otherwise
    };
    Destination Resolve(const std::filesystem::path& path);

    IFileOps& ops;
};

}  // namespace engine
