#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ReadTextResult {
    std::optional<std::string> text;  // the whole file on success
    std::string error;                // why the read failed, empty on success
    bool notFound = false;            // the failure is only that the file does not exist
    bool Ok() const { return text.has_value(); }
};

struct FileResult {
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

struct MoveAsideResult {
    std::filesystem::path movedTo;  // where the file went, empty on failure
    std::string error;              // empty on success
    bool Ok() const { return error.empty(); }
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // The whole file as bytes, or why it could not be read (something that is not a regular file,
    // such as a folder, device or FIFO, is refused).
    virtual ReadTextResult ReadText(const std::filesystem::path& path) = 0;
    // Replaces the file with text so that a crash leaves either the old or the new content. Through a
    // symbolic link the file it points to is replaced and the link kept. Fails, changing nothing,
    // when what is there is not a regular file.
    virtual FileResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text) = 0;
    // True if something exists at path (false as well when that cannot be determined).
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Renames path to "<name>.<suffix>" in the same folder, adding "-2", "-3"... if that is taken.
    // Through a symbolic link the file it points to is moved, next to itself, and the link kept.
    virtual MoveAsideResult MoveAside(const std::filesystem::path& path, std::string_view suffix) = 0;
};

}  // namespace engine
