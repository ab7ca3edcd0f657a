#include "puzzle/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Veltrasko {

using nlohmann::json;

// ---- Faults ------------------------------------------------------------------

std::string ContentError::ToString() const { return file + ": " + path + ": " + message; }

// The phrases are worded to follow "found" in Expected. Signed and unsigned whole numbers share
// one, since they differ only in how the library stores them.
std::string JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        case json::value_t::number_float: return "a number with a fraction";
        case json::value_t::binary: return "binary data";
        case json::value_t::discarded: return "nothing";
    }
    return "something else";
}

ContentReader::ContentReader(std::string file, std::vector<ContentError>& errors)
    : file(std::move(file)), errors(errors) {}

// Only records the fault and returns. Stopping is left to the caller, which lets the list readers
// report several elements of one list.
void ContentReader::Fault(const std::string& path, const std::string& message) {
    errors.push_back({file, path, message});
}

void ContentReader::Expected(const json& value, const std::string& path, const std::string& expected) {
    Fault(path, "expected " + expected + ", found " + JsonKindName(value));
}

// ---- Text --------------------------------------------------------------------

std::optional<json> ContentReader::Parse(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        std::string what = error.what();
        // The library's own prefix "[json.exception.parse_error.101] " says nothing to a level designer.
        if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos) {
            what = what.substr(cut + 2);
        }
        Fault("/", "malformed JSON: " + what);
        return std::nullopt;
    }
}

// ---- Objects -----------------------------------------------------------------

bool ContentReader::Object(const json& value, const std::string& path) {
    if (value.is_object()) return true;
    Expected(value, path, "an object");
    return false;
}

void ContentReader::UnknownMembers(const json& object, const std::string& path,
                                   std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
        // Named through an init-capture: older compilers cannot capture a structured binding.
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&name = key](const char* k) { return name == k; });
        if (!isKnown) Fault(path + "/" + key, "unknown member");
    }
}

// The pointer leads into `object` and holds only while that member stays in place. An absent
// optional member gives null without a fault; a member whose value is JSON null counts as present
// and is returned.
const json* ContentReader::Member(const json& object, const std::string& path, const char* name, bool required) {
    auto found = object.find(name);
    if (found != object.end()) return &*found;
    if (required) Fault(path + "/" + name, "missing");
    return nullptr;
}

// ---- Values ------------------------------------------------------------------

bool ContentReader::List(const json& value, const std::string& path, const std::string& expected) {
    if (value.is_array()) return true;
    Expected(value, path, expected);
    return false;
}

bool ContentReader::Bool(const json& value, const std::string& path, bool& out) {
    // Strict about the kind: 0 and 1 are numbers and are refused.
    if (!value.is_boolean()) {
        Expected(value, path, "true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ContentReader::Number(const json& value, const std::string& path, float& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        Expected(value, path, "a number");
        return false;
    }
    out = value.get<float>();
    return true;
}

bool ContentReader::Integer(const json& value, const std::string& path, int minimum, int& out) {
    const std::string expected = "a whole number of at least " + std::to_string(minimum);
    // Holds for signed and unsigned storage alike, but not for 3.0, which the library stores as a
    // floating-point number.
    if (!value.is_number_integer()) {
        Expected(value, path, expected);
        return false;
    }
    // Has to come before the conversion to int64: 18446744073709551615 would turn into -1 there
    // and be reported as too small.
    if (TooLargeForInt(value)) {
        Fault(path, "too large: at most " + std::to_string(std::numeric_limits<int>::max()) + ", found " +
                        value.dump());
        return false;
    }
    // Not too large, so it fits an int64 whether it was stored signed or not.
    const int64_t whole = value.get<int64_t>();
    if (whole < minimum) {
        Fault(path, "expected " + expected + ", found " + std::to_string(whole));
        return false;
    }
    // Cannot overflow: the value is at most the largest int and at least `minimum`, which is an
    // int itself.
    out = static_cast<int>(whole);
    return true;
}

bool ContentReader::String(const json& value, const std::string& path, const std::string& expected,
                           std::string& out) {
    if (!value.is_string()) {
        Expected(value, path, expected);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ContentReader::Vec3(const json& value, const std::string& path, glm::vec3& out) {
    const bool shaped = value.is_array() && value.size() == 3 &&
                        std::all_of(value.begin(), value.end(), [](const json& c) { return c.is_number(); });
    if (!shaped) {
        Expected(value, path, "[x, y, z]");
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

bool ContentReader::Vec3List(const json& value, const std::string& path, std::vector<glm::vec3>& out) {
    if (!List(value, path, "a list of [x, y, z]")) return false;
    bool all = true;
    for (size_t i = 0; i < value.size(); ++i) {
        glm::vec3 point{0.0f};
        if (Vec3(value[i], path + "/" + std::to_string(i), point)) {
            out.push_back(point);
        } else {
            all = false;
        }
    }
    return all;
}

bool ContentReader::Color(const json& value, const std::string& path, StickmanColor& out) {
    std::string name;
    if (!String(value, path, "a colour name", name)) return false;
    std::optional<StickmanColor> color = ParseStickmanColor(name);
    if (!color) {
        // The name is whatever the document holds, so it is escaped and shortened for the message.
        Fault(path, "unknown colour " + Quoted(name));
        return false;
    }
    out = *color;
    return true;
}

bool ContentReader::Colors(const json& value, const std::string& path, std::vector<StickmanColor>& out) {
    if (!List(value, path, "a list of colour names")) return false;
    bool all = true;
    for (size_t i = 0; i < value.size(); ++i) {
        StickmanColor color{};
        if (Color(value[i], path + "/" + std::to_string(i), color)) {
            out.push_back(color);
        } else {
            all = false;
        }
    }
    return all;
}

// ---- Helpers -----------------------------------------------------------------

bool ContentReader::TooLargeForInt(const json& value) {
    constexpr int largest = std::numeric_limits<int>::max();
    // Unsigned is asked first because is_number_integer also holds for unsigned values, and the
    // next line would read them as int64. 3000000000 gives true; negative numbers give false and
    // are left to Integer's minimum.
    if (value.is_number_unsigned()) return value.get<uint64_t>() > static_cast<uint64_t>(largest);
    if (value.is_number_integer()) return value.get<int64_t>() > largest;
    return false;
}

std::string ContentReader::Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace Veltrasko
