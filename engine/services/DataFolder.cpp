#include "engine/services/DataFolder.h"

#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::optional<std::string> ReadVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset and set-but-empty stay distinct here; Resolve treats both as absent.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
    return DataFolderEnvironment{ReadVariable("XDG_DATA_HOME"), ReadVariable("HOME")};
}

DataFolderResult DataFolder::Resolve(std::string_view overridePath, const DataFolderEnvironment& environment) {
    // The override is taken as given, relative or not, and applicationFolder is not appended to
    // it.
    if (!overridePath.empty()) return DataFolderResult{std::filesystem::path(overridePath), {}};
    // Relative XDG paths are invalid by the base-directory convention and must be ignored.
    if (environment.xdgDataHome && !environment.xdgDataHome->empty()) {
        const std::filesystem::path xdg(*environment.xdgDataHome);
        // A value of "/data" gives /data/ plus applicationFolder; a relative one such as "data"
        // falls through to HOME.
        if (xdg.is_absolute()) return DataFolderResult{xdg / applicationFolder, {}};
    }
    if (environment.home && !environment.home->empty()) {
        return DataFolderResult{std::filesystem::path(*environment.home) / ".local" / "share" / applicationFolder, {}};
    }
    return DataFolderResult{{}, "cannot find the data folder: HOME is not set and no --data-dir was given"};
}

DataFolderResult DataFolder::Resolve(std::string_view overridePath) {
    return Resolve(overridePath, DataFolderEnvironment::FromProcess());
}

std::string DataFolder::Create(const std::filesystem::path& folder) {
    if (folder.empty()) return "cannot create the data folder: the path is empty";
    std::error_code error;
    // Something that is not a folder already stands there: say what, rather than "File exists".
    const std::filesystem::file_status existing = std::filesystem::status(folder, error);
    if (std::filesystem::exists(existing) && !std::filesystem::is_directory(existing)) {
        return "cannot use " + folder.string() + " as the data folder: it is a file, not a folder";
    }
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the data folder " + folder.string() + ": " + error.message();
    if (!std::filesystem::is_directory(folder, error)) {
        return "cannot use " + folder.string() + " as the data folder: it is not a folder";
    }
    // Saves are written beside their name and renamed, so the folder itself must take new files.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot use " + folder.string() + " as the data folder: it cannot be written (" + std::strerror(errno) +
               ")";
    }
    return {};
}

DataFolderResult DataFolder::ResolveAndCreate(std::string_view overridePath, const DataFolderEnvironment& environment) {
    DataFolderResult result = Resolve(overridePath, environment);
    if (!result.Ok()) return result;
    std::string error = Create(result.path);
    if (!error.empty()) return DataFolderResult{{}, std::move(error)};
    return result;
}

}  // namespace engine
