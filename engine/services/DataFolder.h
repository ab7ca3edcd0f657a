#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The environment values the data folder depends on; unset variables are nullopt.
struct DataFolderEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;

    // Reads XDG_DATA_HOME and HOME from the process environment.
    static DataFolderEnvironment FromProcess();
};

struct DataFolderResult {
    std::filesystem::path path;  // empty on failure
    std::string error;           // empty on success
    bool Ok() const { return error.empty(); }
};

// Where the per-user data (saves, preferences) lives.
class DataFolder {
public:
    static constexpr std::string_view applicationFolder = "popline";

    // overridePath if non-empty (the --data-dir flag), else $XDG_DATA_HOME/popline when that is
    // set and absolute, else $HOME/.local/share/popline; an error when none of these applies.
    static DataFolderResult Resolve(std::string_view overridePath, const DataFolderEnvironment& environment);
    // Resolve() against the process environment.
    static DataFolderResult Resolve(std::string_view overridePath = {});
    // Creates the folder and its parents if missing; returns an error message, empty on success. A
    // file in the way, a folder that cannot be made and one that cannot be written are errors.
    static std::string Create(const std::filesystem::path& folder);
    // Resolve() then Create(); the error of whichever step failed.
    static DataFolderResult ResolveAndCreate(std::string_view overridePath, const DataFolderEnvironment& environment);
};

}  // namespace engine
