#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "engine/services/IFileSystem.h"
#include "engine/services/ILog.h"
#include "engine/services/IPreferences.h"

namespace engine {

// Preferences kept in memory and stored as one JSON object of strings at path.
// The file is read once at construction and written (atomically) only by Save() and by the
// destructor when there are unsaved changes; SetString/DeleteKey never touch the disk.
// A file that cannot be read or parsed is moved aside as "<name>.corrupt-<UTC time>", reported to
// log as an error, and the preferences start empty. Values that are not strings are dropped with a warning.
// Safe to use from several threads.
class FilePreferences : public IPreferences {
public:
    // fileSystem and log (which may be null) must outlive the preferences.
    FilePreferences(IFileSystem& fileSystem, std::filesystem::path path, ILog* log = nullptr);
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Writes the file even without changes; a failure is also logged, and the changes stay unsaved.
    FileResult Save() override;

    // True when there are changes Save() has not written yet.
    bool HasUnsavedChanges() const;
    const std::filesystem::path& Path() const { return path; }

private:
    void Load();
    void Report(LogLevel level, const std::string& message) const;

    IFileSystem& fileSystem;
    std::filesystem::path path;
    ILog* log;
    mutable std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
};

}  // namespace engine
