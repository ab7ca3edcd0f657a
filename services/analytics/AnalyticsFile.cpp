#include "services/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {

std::mutex appendLock;
// The file whose last append failed and was logged; empty while appends succeed.
std::filesystem::path failingFile;

std::string UtcText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return std::string(text) + fraction;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Appends the whole text with one open file; an error message, empty on success.
std::string AppendText(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open it: " + ErrnoText(errno);
    std::string error;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write to it: " + ErrnoText(errno);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error.empty()) error = "cannot close it: " + ErrnoText(errno);
    return error;
}

}  // namespace

std::filesystem::path AnalyticsFile::Path() {
    if (!engine::Engine::HasCurrent()) return {};
    const std::filesystem::path& folder = engine::Engine::Current().DataFolder();
    if (folder.empty()) return {};
    return folder / kFileName;
}

std::string AnalyticsFile::Line(std::string_view sdk, std::string_view call, nlohmann::ordered_json args,
                                std::chrono::system_clock::time_point time) {
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["call"] = call;
    line["args"] = std::move(args);
    line["time"] = UtcText(time);
    return line.dump();
}

void AnalyticsFile::Append(std::string_view sdk, std::string_view call, nlohmann::ordered_json args) {
    const std::string text = Line(sdk, call, std::move(args), std::chrono::system_clock::now()) + "\n";
    const std::filesystem::path path = Path();
    std::lock_guard<std::mutex> hold(appendLock);
    const std::string error = path.empty() ? "there is no data folder" : AppendText(path, text);
    if (error.empty()) {
        failingFile.clear();
        return;
    }
    // An empty path is a file of its own here: "no folder" is logged once as well.
    const std::filesystem::path failing = path.empty() ? std::filesystem::path(kFileName) : path;
    if (failingFile == failing) return;
    failingFile = failing;
    engine::Log::Error("[AnalyticsFile] The analytics reports are not kept: " + failing.string() + ", " + error +
                       ". Further failures are not logged until a report is written again.");
}

}  // namespace Veltrasko
