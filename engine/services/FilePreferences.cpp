#include "engine/services/FilePreferences.h"

#include <chrono>
#include <ctime>
#include <vector>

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

FilePreferences::FilePreferences(IFileSystem& fileSystem, std::filesystem::path path, LogSource log)
    : fileSystem(fileSystem), path(std::move(path)), log(std::move(log)) {
    Load();
}

FilePreferences::~FilePreferences() {
    if (HasUnsavedChanges()) Save();
}

void FilePreferences::Load() {
    const ReadTextResult read = fileSystem.ReadText(path);
    if (read.notFound) return;
    if (!read.Ok()) {
        readOnly = true;
        Report(LogLevel::Error, "preferences " + path.string() + " cannot be read (" + read.error +
                                    "); leaving the file as it is, changes are kept in memory only");
        return;
    }

    const nlohmann::json document = nlohmann::json::parse(*read.text, nullptr, false);
    if (document.is_discarded()) return SetAside("not valid JSON", false);
    if (!document.is_object()) return SetAside("not a JSON object", false);

    std::vector<std::string> dropped;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            dropped.push_back(key);
        }
    }
    saved = values;
    if (dropped.empty()) return;
    std::string problem = "values that are not strings:";
    for (const auto& key : dropped) problem += " \"" + key + "\"";
    SetAside(problem, true);
}

void FilePreferences::SetAside(const std::string& problem, bool keepsValues) {
    const MoveAsideResult moved = fileSystem.MoveAside(path, CorruptSuffix());
    if (!moved.Ok()) {
        // Without a copy kept, writing would lose what was not understood.
        readOnly = true;
        Report(LogLevel::Error, "preferences " + path.string() + " are damaged (" + problem +
                                    ") and cannot be moved aside (" + moved.error +
                                    "); leaving the file as it is, changes are kept in memory only");
        return;
    }
    // The file is gone from its place now, so nothing there holds the values.
    saved.clear();
    if (!keepsValues) {
        values.clear();
        Report(LogLevel::Error, "preferences " + path.string() + " are damaged (" + problem + "); moved to " +
                                    moved.movedTo.string() + ", starting empty");
        return;
    }
    Report(LogLevel::Warning, "preferences " + path.string() + " are damaged (" + problem + "); moved to " +
                                  moved.movedTo.string() + ", going on with the other values");
    // Written back at once, so that the values understood are in place again without waiting for a change.
    const FileResult written = SaveLocked();
    if (!written.Ok()) Report(LogLevel::Error, "cannot save preferences: " + written.error);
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
        found->second = value;
    } else {
        values.emplace(std::string(key), std::string(value));
    }
}

bool FilePreferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

void FilePreferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

FileResult FilePreferences::Save() {
    FileResult result;
    {
        // Held across the write so that two concurrent saves cannot land out of order.
        std::lock_guard lock(mutex);
        // Logged once, when the file was found, rather than at every save.
        if (readOnly) {
            return FileResult{"preferences " + path.string() +
                              " are not written: the file there could not be read or set aside"};
        }
        result = SaveLocked();
    }
    if (!result.Ok()) Report(LogLevel::Error, "cannot save preferences: " + result.error);
    return result;
}

FileResult FilePreferences::SaveLocked() {
    if (values == saved) return {};
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Replace rather than throw on bytes that are not UTF-8, so one bad value cannot block saving.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileResult result = fileSystem.WriteTextAtomic(path, text);
    if (result.Ok()) saved = values;
    return result;
}

bool FilePreferences::HasUnsavedChanges() const {
    std::lock_guard lock(mutex);
    return values != saved;
}

void FilePreferences::Report(LogLevel level, const std::string& message) const { log.Write(level, message); }

}  // namespace engine
