#include "app/OutputFiles.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Missing and regular files are sorted out before the call, and links were already followed, so
// the default is left for types such as an unknown one.
const char* KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        default: return "not a plain file";
    }
}

}  // namespace

std::string OutputFileFault(const std::string& option, const std::string& file) {
    const std::string prefix = option + " " + file + ": ";
    const fs::path path(file);
    if (path.filename().empty() || path.filename() == "." || path.filename() == "..") {
        return prefix + "names a folder, not a file";
    }
    std::error_code error;
    // Follows links: a link to a file is written through, a dangling one names a file to make.
    const fs::file_status status = fs::status(path, error);
    if (error && status.type() != fs::file_type::not_found)
        return prefix + "cannot be looked at (" + error.message() + ")";
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
        return prefix + "is " + KindName(status.type()) + ", not a file the game may replace";
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, error);
    if (folderStatus.type() == fs::file_type::not_found)
        return prefix + "the folder " + folder.string() + " does not exist";
    if (error) return prefix + "the folder " + folder.string() + " cannot be looked at (" + error.message() + ")";
    if (folderStatus.type() != fs::file_type::directory) return prefix + folder.string() + " is not a folder";
    // The file is written beside its name and renamed, so the folder itself must take new files.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return prefix + "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
    }
    return {};
}

std::string OutputFilesFault(const CommandLine& options) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--dump-state", &options.dumpState}, {"--capture", &options.capture}, {"--screenshot", &options.screenshot}};
    for (const auto& [option, file] : outputs) {
        if (file->empty()) continue;
        if (std::string fault = OutputFileFault(option, *file); !fault.empty()) return fault;
    }
    return {};
}
