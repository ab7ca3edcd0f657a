#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "framework/GameConstants.h"

namespace Veltrasko {

// One fault found while reading authored content.
struct ContentError {
    std::string file;     // as the player's build names it: "content/levels/level03.json"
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
    ContentReader(std::string file, std::vector<ContentError>& errors);

    const std::string& File() const { return file; }

    // ---- Faults ---------------------------------------------------------------
    void Fault(const std::string& path, const std::string& message);
    // "expected <expected>, found <kind of value>".
    void Expected(const nlohmann::json& value, const std::string& path, const std::string& expected);

    // ---- Text -----------------------------------------------------------------
    // Parses a whole document; malformed JSON is one fault at "/" with the parser's position.
    std::optional<nlohmann::json> Parse(const std::string& text);

    // ---- Objects --------------------------------------------------------------
    bool Object(const nlohmann::json& value, const std::string& path);
    // Every member whose name is not in `known` is a fault of its own.
    void UnknownMembers(const nlohmann::json& object, const std::string& path, std::initializer_list<const char*> known);
    // The member, or null; a missing required member is a fault.
    const nlohmann::json* Member(const nlohmann::json& object, const std::string& path, const char* name, bool required);

    // ---- Values ---------------------------------------------------------------
    // Only checks the kind; `expected` names what the list holds ("a list of level names").
    bool List(const nlohmann::json& value, const std::string& path, const std::string& expected);
    bool Bool(const nlohmann::json& value, const std::string& path, bool& out);
    // A finite number.
    bool Number(const nlohmann::json& value, const std::string& path, float& out);
    // A whole number of at least `minimum` that fits an int.
    bool Integer(const nlohmann::json& value, const std::string& path, int minimum, int& out);
    // `expected` names what the string stands for ("a layout name").
    bool String(const nlohmann::json& value, const std::string& path, const std::string& expected, std::string& out);
    bool Vec3(const nlohmann::json& value, const std::string& path, glm::vec3& out);
    // Reads every element that is a point; true when all were.
    bool Vec3List(const nlohmann::json& value, const std::string& path, std::vector<glm::vec3>& out);
    bool Color(const nlohmann::json& value, const std::string& path, StickmanColor& out);
    // Reads every element that names a colour; true when all did.
    bool Colors(const nlohmann::json& value, const std::string& path, std::vector<StickmanColor>& out);

    // ---- Helpers --------------------------------------------------------------
    // A whole number beyond an int's range (a budget or an index would silently wrap).
    static bool TooLargeForInt(const nlohmann::json& value);
    // A name as it stands in the file: "Grey" with its quotes.
    static std::string Quoted(std::string_view text);

private:
    std::string file;
    std::vector<ContentError>& errors;
};

}  // namespace Veltrasko
