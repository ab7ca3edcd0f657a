#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "engine/services/IFileSystem.h"
#include "engine/services/IPreferences.h"
#include "engine/services/LogSource.h"

namespace engine {

// Preferences kept in memory and stored as one JSON object of strings at path.
// The file is read once at construction and written (atomically) only by Save() and by the
// destructor, and only when the values differ from what the file holds; SetString/DeleteKey never
// touch the disk.
// A file that cannot be read (no permission, an I/O error, a folder in its place) is left alone:
// the failure is logged as an error and the preferences live in memory only, never written over it.
// A damaged file (not JSON, not an object, values that are not strings) is first moved aside as
// "<name>.corrupt-<UTC time>" and logged; the preferences then go on with the string values it
// held (none when it was not an object), written back at once. A damaged file that cannot be moved
// aside is treated as one that cannot be read.
// Safe to use from several threads.
class FilePreferences : public IPreferences {
public:
    // fileSystem must outlive the preferences; log is asked for the current log at each message.
    FilePreferences(IFileSystem& fileSystem, std::filesystem::path path, LogSource log = {});
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Writes the file when the values differ from what it holds, and does nothing otherwise.
    // A failed write is logged and the changes stay unsaved. When the file could not be read,
    // nothing is written and the result says why.
    FileResult Save() override;

    // True when the values differ from what the file holds.
    bool HasUnsavedChanges() const;
    // True when the file could not be read and is therefore never written.
    bool IsReadOnly() const { return readOnly; }
    const std::filesystem::path& Path() const { return path; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void Load();
    // The file holds text that was not understood: keep it aside, then go on without it.
    void SetAside(const std::string& problem, bool keepsValues);
    FileResult SaveLocked();
    void Report(LogLevel level, const std::string& message) const;

    IFileSystem& fileSystem;
    std::filesystem::path path;
    LogSource log;
    mutable std::mutex mutex;
    Values values;
    Values saved;  // what the file holds, as far as it was understood
    bool readOnly = false;
};

}  // namespace engine
