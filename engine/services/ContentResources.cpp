/*
 * Turns resource names into paths under one content folder and reads them through the file system
 * interface. A name is checked before it is joined to the folder, and a refused one never reaches
 * the file system. The folder lookup is static, so it can run before an object exists.
 */
#include "engine/services/ContentResources.h"

#include <cstdlib>

namespace engine {

ContentResources::ContentResources(std::filesystem::path contentDir, IFileSystem& fileSystem, LogSource log)
    : contentDir(std::move(contentDir)), fileSystem(fileSystem), log(std::move(log)) {}

bool ContentResources::IsSafeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path relative(name);
    // Joining an absolute path with operator/ discards the left side, so such a name would replace
    // contentDir instead of extending it.
    if (relative.is_absolute() || relative.has_root_path()) return false;
    for (const auto& part : relative) {
        // Compared by whole component: "a/../b" is refused, while "a..b" passes.
        if (part == "..") return false;
    }
    // A name like "settings/" or "." names a folder, not a file.
    return relative.has_filename() && relative.filename() != ".";
}

std::optional<std::string> ContentResources::LoadText(std::string_view name) {
    if (!IsSafeName(name)) {
        log.Write(LogLevel::Warning,
                  "refusing to load resource \"" + std::string(name) + "\": not a name inside the content folder");
        return std::nullopt;
    }
    ReadTextResult read = fileSystem.ReadText(contentDir / std::filesystem::path(name));
    if (!read.Ok() && !read.notFound) log.Write(LogLevel::Warning, "cannot load resource: " + read.error);
    // A member is not moved implicitly on return; without std::move the text would be copied.
    return std::move(read.text);
}

std::filesystem::path ContentResources::FindContentDir(std::string_view overridePath,
                                                       const std::optional<std::string>& environmentValue) {
    if (!overridePath.empty()) return std::filesystem::path(overridePath);
    if (environmentValue && !environmentValue->empty()) return std::filesystem::path(*environmentValue);
    return std::filesystem::path(POPLINE_SOURCE_CONTENT_DIR);
}

std::filesystem::path ContentResources::FindContentDir(std::string_view overridePath) {
    const char* value = std::getenv("POPLINE_CONTENT_DIR");
    // A std::string cannot be built from the null that getenv returns for an unset variable.
    return FindContentDir(overridePath, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

}  // namespace engine
