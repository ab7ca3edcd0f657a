#include "engine/services/FilePreferences.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// "corrupt-20240131-235959" in UTC, so aside copies sort by when they were found.
std::string CorruptSuffix() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "corrupt-%Y%m%d-%H%M%S", &utc);
    return length > 0 ? std::string(text, length) : std::string("corrupt");
}

}  // namespace

FilePreferences::FilePreferences(IFileSystem& fileSystem, std::filesystem::path path, ILog* log)
    : fileSystem(fileSystem), path(std::move(path)), log(log) {
    Load();
}

FilePreferences::~FilePreferences() {
    if (HasUnsavedChanges()) Save();
}

void FilePreferences::Load() {
    const ReadTextResult read = fileSystem.ReadText(path);
    if (read.notFound) return;

    std::string problem;
    if (!read.Ok()) {
        problem = read.error;
    } else {
        const nlohmann::json document = nlohmann::json::parse(*read.text, nullptr, false);
        if (document.is_discarded()) {
            problem = "not valid JSON";
        } else if (!document.is_object()) {
            problem = "not a JSON object";
        } else {
            for (const auto& [key, value] : document.items()) {
                if (value.is_string()) {
                    values[key] = value.get<std::string>();
                } else {
                    Report(LogLevel::Warning, "preferences " + path.string() + ": ignoring \"" + key +
                                                  "\", its value is not a string");
                }
            }
            return;
        }
    }

    const MoveAsideResult moved = fileSystem.MoveAside(path, CorruptSuffix());
    if (moved.Ok()) {
        Report(LogLevel::Error, "preferences " + path.string() + " could not be loaded (" + problem +
                                    "); moved to " + moved.movedTo.string() + ", starting empty");
    } else {
        Report(LogLevel::Error, "preferences " + path.string() + " could not be loaded (" + problem +
                                    ") nor moved aside (" + moved.error + "); starting empty");
    }
}

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string(defaultValue);
}

void FilePreferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found != values.end()) {
        if (found->second == value) return;
        found->second = value;
    } else {
        values.emplace(std::string(key), std::string(value));
    }
    dirty = true;
}

bool FilePreferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

void FilePreferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    dirty = true;
}

FileResult FilePreferences::Save() {
    FileResult result;
    {
        // Held across the write so that two concurrent saves cannot land out of order.
        std::lock_guard lock(mutex);
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, value] : values) document[key] = value;
        // Replace rather than throw on bytes that are not UTF-8, so one bad value cannot block saving.
        const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        result = fileSystem.WriteTextAtomic(path, text);
        if (result.Ok()) dirty = false;
    }
    if (!result.Ok()) Report(LogLevel::Error, "cannot save preferences: " + result.error);
    return result;
}

bool FilePreferences::HasUnsavedChanges() const {
    std::lock_guard lock(mutex);
    return dirty;
}

void FilePreferences::Report(LogLevel level, const std::string& message) const {
    if (log != nullptr) log->Write(level, message);
}

}  // namespace engine
