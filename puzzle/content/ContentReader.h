#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// One fault found while reading authored content.
struct ContentError {
    std::string file;     // under the folder really read: "content/levels/level03.json"
    std::string path;     // JSON pointer inside the file: "/levelInfoData/1/stickmanData"; "/" for the whole document
    std::string message;  // what is wrong: "unknown colour \"Grey\""

    // "file: path: message".
    std::string ToString() const;
};

// "an array", "a number", "null", ... for messages about a value of the wrong kind.
std::string JsonKindName(const nlohmann::json& value);

// Reads one content document and collects its faults instead of stopping at the first, so a
// designer sees everything wrong with a file in one go. Every helper that finds a value of the
// wrong kind adds a fault at `path` and returns false (or null); `out` is then left untouched.
// Paths are JSON pointers: "" is the document when naming a member ("" + "/moveCount"), "/" when
// the fault is about the document as a whole.
class ContentReader {
public:
    // ---- Limits every document keeps ----------------------------------------------
    // Authored content nests four or five deep; far deeper is a damaged or hostile file.
    static constexpr int kMaxDepth = 64;
    // The largest shipped file has a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // Coordinates in world units; the shipped layouts stay within 20 of the origin.
    static constexpr float kMaxCoordinate = 10000.0f;
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    ContentReader(std::string file, std::vector<ContentError>& errors);

    const std::string& File() const { return file; }

    // ---- Faults ---------------------------------------------------------------
    void Fault(const std::string& path, const std::string& message);
    // "expected <expected>, found <kind of value>".
    void Expected(const nlohmann::json& value, const std::string& path, const std::string& expected);

    // ---- Text -----------------------------------------------------------------
    // Parses a whole document. Malformed JSON is one fault at "/" with the parser's position; a
    // number beyond a double's range and nesting deeper than kMaxDepth are one fault at the JSON
    // path of the value, with the position too. Never throws.
    std::optional<nlohmann::json> Parse(const std::string& text);
    // A document parsed elsewhere (a lab scenario's level): nesting deeper than kMaxDepth is a
    // fault at the first value too deep; true when there is none.
    bool WithinDepth(const nlohmann::json& document, const std::string& path = "");

    // ---- Objects --------------------------------------------------------------
    bool Object(const nlohmann::json& value, const std::string& path);
    // Every member whose name is not in `known` is a fault of its own.
    void UnknownMembers(const nlohmann::json& object, const std::string& path,
                        std::initializer_list<const char*> known);
    // The member, or null; a missing required member is a fault.
    const nlohmann::json* Member(const nlohmann::json& object, const std::string& path, const char* name,
                                 bool required);

    // ---- Values ---------------------------------------------------------------
    // Only checks the kind; `expected` names what the list holds ("a list of level names").
    bool List(const nlohmann::json& value, const std::string& path, const std::string& expected);
    // A list of at most `limit` elements; a longer one is one fault, not one per element.
    bool ListOfAtMost(const nlohmann::json& value, const std::string& path, const std::string& expected,
                      std::size_t limit, const std::string& elements);
    bool Bool(const nlohmann::json& value, const std::string& path, bool& out);
    // A number that is finite as a float (1e39 would become infinity).
    bool Number(const nlohmann::json& value, const std::string& path, float& out);
    // A whole number of at least `minimum` that fits an int.
    bool Integer(const nlohmann::json& value, const std::string& path, int minimum, int& out);
    // `expected` names what the string stands for ("a layout name").
    bool String(const nlohmann::json& value, const std::string& path, const std::string& expected, std::string& out);
    // Three numbers, each within kMaxCoordinate.
    bool Vec3(const nlohmann::json& value, const std::string& path, glm::vec3& out);
    // Reads every element that is a point; true when all were. At most `limit` of them.
    bool Vec3List(const nlohmann::json& value, const std::string& path, std::vector<glm::vec3>& out,
                  std::size_t limit = kNoLimit, const std::string& elements = "points");
    bool Color(const nlohmann::json& value, const std::string& path, StickmanColor& out);
    // Reads every element that names a colour; true when all did. At most `limit` of them.
    bool Colors(const nlohmann::json& value, const std::string& path, std::vector<StickmanColor>& out,
                std::size_t limit = kNoLimit, const std::string& elements = "colours");

    // ---- Helpers --------------------------------------------------------------
    // A whole number beyond an int's range (a budget or an index would silently wrap).
    static bool TooLargeForInt(const nlohmann::json& value);
    // A name as it stands in the file: "Grey" with its quotes; control characters are shown as
    // \xNN and a very long text is cut, so that a message stays one readable line.
    static std::string Quoted(std::string_view text);
    // One step of a JSON pointer: "~" and "/" escaped as "~0" and "~1", shown readably.
    static std::string PointerStep(std::string_view key);

private:
    std::string file;
    std::vector<ContentError>& errors;
};

// What reading one content file gave: its text, or why there is none.
struct ContentText {
    std::optional<std::string> text;
    std::string failure;  // "missing", "a folder, not a file", ...; empty when text is set
};

// The content folder as the loaders see it: reads named files through the resources, names
// them under the folder really read (the one given with --content-dir), and says why a file
// could not be read. Resources that do not read from a folder (files kept in memory) are
// named "content" and can only tell a missing file.
class ContentFolder {
public:
    // A level or layout name is one plain file name of at most this many characters.
    static constexpr std::size_t kMaxNameLength = 64;

    explicit ContentFolder(engine::IResources& resources);

    engine::IResources& Resources() { return resources; }
    // The file as the player finds it: "<folder>/levels/level01.json".
    std::string Shown(const std::string& resource) const;
    // The text of "levels/level01.json", or why it cannot be had: missing (also a symlink to
    // nothing, or a content folder that does not exist), a folder, a symlink loop, not a regular
    // file, too large, or unreadable with the system's reason. A file that is not a regular one
    // is never opened: a FIFO would block the game.
    ContentText Read(const std::string& resource);

    // Empty when `name` can name a file inside its content folder; otherwise why not. Names are
    // plain: letters, digits, '_' and '-' (so no "..", no '/', nothing absolute).
    static std::string UnsafeNameReason(const std::string& name);

private:
    ContentText Diagnose(const std::filesystem::path& file) const;

    engine::IResources& resources;
    std::optional<std::filesystem::path> folder;
};

}  // namespace Veltrasko
