#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/IFileSystem.h"
#include "engine/services/IResources.h"
#include "engine/services/LogSource.h"

namespace engine {

// IResources reading files under one content folder.
// Names are checked lexically; a symbolic link inside the folder is still followed wherever it points.
class ContentResources : public IResources {
public:
    // fileSystem must outlive the resources; log is asked for the current log at each warning.
    ContentResources(std::filesystem::path contentDir, IFileSystem& fileSystem, LogSource log = {});

    // Failures other than a missing file are logged as warnings.
    std::optional<std::string> LoadText(std::string_view name) override;

    const std::filesystem::path& ContentDir() const { return contentDir; }

    // True for a non-empty relative name with no ".." component.
    static bool IsSafeName(std::string_view name);
    // overridePath if non-empty, else environmentValue (POPLINE_CONTENT_DIR) if set and non-empty,
    // else the content folder of the source tree the engine was built from.
    static std::filesystem::path FindContentDir(std::string_view overridePath,
                                                const std::optional<std::string>& environmentValue);
    // FindContentDir() with POPLINE_CONTENT_DIR read from the process environment.
    static std::filesystem::path FindContentDir(std::string_view overridePath = {});

private:
    std::filesystem::path contentDir;
    IFileSystem& fileSystem;
    LogSource log;
};

}  // namespace engine
