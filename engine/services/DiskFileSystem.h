#pragma once

#include "engine/services/IFileOps.h"
#include "engine/services/IFileSystem.h"

namespace engine {

// IFileSystem on the local disk (Linux).
// WriteTextAtomic writes a temporary file ".<name>.tmp-<pid>-<n>" in the target's folder, fsyncs it,
// renames it over the target and fsyncs the folder. A failure before the rename removes the
// temporary file and leaves the old target as it was; a failure of the final folder fsync is
// still reported, but the new text is then already in place (it may just not survive a crash).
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
    IFileOps& ops;
};

}  // namespace engine
