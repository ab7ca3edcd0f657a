#include "puzzle/content/ContentReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/services/ContentResources.h"

namespace Veltrasko {

using nlohmann::json;

namespace {

// The library's own prefix "[json.exception.parse_error.101] " says nothing to a level designer.
std::string WithoutLibraryPrefix(std::string what) {
    if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos) {
        what = what.substr(cut + 2);
    }
    return what;
}

// "line 3, column 5" of the character just before `offset`, counted the way the parser counts.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column = lineStart == std::string::npos || lines == 0 ? offset : offset - lineStart - 1;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

// Walks the text for the parser and counts what it has consumed, so that a fault found while
// building (nesting too deep) can say where it is.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, std::size_t* consumed) : at(at), consumed(consumed) {}

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        if (consumed) ++*consumed;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
    bool operator!=(const CountingIterator& other) const { return at != other.at; }

private:
    const char* at = nullptr;
    std::size_t* consumed = nullptr;
};

// Builds the document while keeping the JSON path of the value being read, so that a number
// out of range or nesting too deep is named where it stands, and stops at kMaxDepth before a
// damaged file can exhaust anything.
class BoundedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    BoundedBuilder(json& root, const std::string& text, ContentReader& reader)
        : root(root), text(text), reader(reader) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& /*value*/) { return false; }  // JSON text has none

    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool key(string_t& name) {
        frames.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        if (error.id == 406) {
            // Only a number beyond a double's range gives this; its place in the document is known,
            // and the position given is its last character, so the message points at its first.
            const std::size_t start = token.empty() ? std::string::npos : text.rfind(token, position);
            reader.Fault(Here(), "number beyond the range of a double at " +
                                     LineAndColumn(text, start == std::string::npos ? position : start + 1) + ": " +
                                     WithoutLibraryPrefix(error.what()));
        } else {
            reader.Fault("/", "malformed JSON: " + WithoutLibraryPrefix(error.what()));
        }
        failed = true;
        return false;
    }

    std::size_t consumed = 0;  // characters the parser has taken so far
    bool failed = false;

private:
    struct Frame {
        json* container = nullptr;
        std::size_t next = 0;  // index of the next element of a list
        std::string key;       // name of the member being read in an object
    };

    // Adds a value where the parser stands; the place of a container stays valid while it is
    // filled, because its parent takes nothing else meanwhile.
    json* Place(json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        if (frame.container->is_array()) {
            ++frame.next;
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        json& member = (*frame.container)[frame.key];
        member = std::move(value);
        return &member;
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        if (frames.size() >= static_cast<std::size_t>(ContentReader::kMaxDepth)) {
            reader.Fault(Here(), "nested deeper than " + std::to_string(ContentReader::kMaxDepth) +
                                     " lists and objects (at " + LineAndColumn(text, consumed) + ")");
            failed = true;
            return false;
        }
        json* placed = Place(std::move(container));
        frames.push_back({placed, 0, {}});
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }
    // The JSON path of the value being read.
    std::string Here() const {
        std::string path;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Frame& frame = frames[i];
            // An outer list's element being read is its last one; the innermost one's is still to come.
            const std::size_t index = i + 1 == frames.size() ? frame.next : frame.next - 1;
            path += "/" + (frame.container->is_array() ? std::to_string(index) : ContentReader::PointerStep(frame.key));
        }
        return path.empty() ? "/" : path;
    }

    json& root;
    const std::string& text;
    ContentReader& reader;
    std::vector<Frame> frames;
};

bool FiniteFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace

// ---- Faults ------------------------------------------------------------------

std::string ContentError::ToString() const { return file + ": " + path + ": " + message; }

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

void ContentReader::Fault(const std::string& path, const std::string& message) {
    errors.push_back({file, path, message});
}

void ContentReader::Expected(const json& value, const std::string& path, const std::string& expected) {
    Fault(path, "expected " + expected + ", found " + JsonKindName(value));
}

// ---- Text --------------------------------------------------------------------

std::optional<json> ContentReader::Parse(const std::string& text) {
    json document;
    BoundedBuilder builder(document, text, *this);
    try {
        const char* begin = text.data();
        json::sax_parse(CountingIterator(begin, &builder.consumed), CountingIterator(begin + text.size(), nullptr),
                        &builder);
    } catch (const std::exception& error) {
        // The builder reports what the parser finds; anything else (memory) still names the file.
        Fault("/", std::string("cannot be parsed: ") + WithoutLibraryPrefix(error.what()));
        return std::nullopt;
    }
    if (builder.failed) return std::nullopt;
    return document;
}

bool ContentReader::WithinDepth(const json& document, const std::string& path) {
    // Walked with a list of its own, not by recursion, which is what the limit protects.
    struct Pending {
        const json* value;
        int depth;
        std::string path;
    };
    std::vector<Pending> pending{{&document, document.is_structured() ? 1 : 0, path}};
    while (!pending.empty()) {
        Pending current = std::move(pending.back());
        pending.pop_back();
        if (current.depth > kMaxDepth) {
            Fault(current.path.empty() ? "/" : current.path,
                  "nested deeper than " + std::to_string(kMaxDepth) + " lists and objects");
            return false;
        }
        if (current.value->is_array()) {
            for (std::size_t i = 0; i < current.value->size(); ++i) {
                const json& element = (*current.value)[i];
                if (element.is_structured()) {
                    pending.push_back({&element, current.depth + 1, current.path + "/" + std::to_string(i)});
                }
            }
        } else if (current.value->is_object()) {
            for (const auto& [key, element] : current.value->items()) {
                if (element.is_structured()) {
                    pending.push_back({&element, current.depth + 1, current.path + "/" + PointerStep(key)});
                }
            }
        }
    }
    return true;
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
        if (!isKnown) Fault(path + "/" + PointerStep(key), "unknown member");
    }
}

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

bool ContentReader::ListOfAtMost(const json& value, const std::string& path, const std::string& expected,
                                 std::size_t limit, const std::string& elements) {
    if (!List(value, path, expected)) return false;
    if (value.size() <= limit) return true;
    Fault(path, "too many " + elements + ": " + std::to_string(value.size()) + ", at most " + std::to_string(limit));
    return false;
}

bool ContentReader::Bool(const json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        Expected(value, path, "true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ContentReader::Number(const json& value, const std::string& path, float& out) {
    if (!value.is_number()) {
        Expected(value, path, "a number");
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        // Only a document made in code can hold one; JSON text cannot.
        Expected(value, path, "a finite number");
        return false;
    }
    if (!FiniteFloat(number)) {
        Fault(path, "number out of range: " + FormatNumber(number) + " is beyond what a float holds (about 3.4e38)");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ContentReader::Integer(const json& value, const std::string& path, int minimum, int& out) {
    const std::string expected = "a whole number of at least " + std::to_string(minimum);
    if (!value.is_number_integer()) {
        Expected(value, path, expected);
        return false;
    }
    if (TooLargeForInt(value)) {
        Fault(path,
              "too large: at most " + std::to_string(std::numeric_limits<int>::max()) + ", found " + value.dump());
        return false;
    }
    // Not too large, so it fits an int64 whether it was stored signed or not.
    const int64_t whole = value.get<int64_t>();
    if (whole < minimum) {
        Fault(path, "expected " + expected + ", found " + std::to_string(whole));
        return false;
    }
    out = static_cast<int>(whole);
    return true;
}

bool ContentReader::String(const json& value, const std::string& path, const std::string& expected, std::string& out) {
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
    glm::vec3 point{0.0f};
    for (int i = 0; i < 3; ++i) {
        const double coordinate = value[static_cast<std::size_t>(i)].get<double>();
        if (!std::isfinite(coordinate) || std::fabs(coordinate) > kMaxCoordinate) {
            Fault(path + "/" + std::to_string(i), "coordinate out of range: " + FormatNumber(coordinate) +
                                                      ", at most " + FormatNumber(kMaxCoordinate) + " from the origin");
            return false;
        }
        point[i] = static_cast<float>(coordinate);
    }
    out = point;
    return true;
}

bool ContentReader::Vec3List(const json& value, const std::string& path, std::vector<glm::vec3>& out, std::size_t limit,
                             const std::string& elements) {
    if (!ListOfAtMost(value, path, "a list of [x, y, z]", limit, elements)) return false;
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
        Fault(path, "unknown colour " + Quoted(name));
        return false;
    }
    out = *color;
    return true;
}

bool ContentReader::Colors(const json& value, const std::string& path, std::vector<StickmanColor>& out,
                           std::size_t limit, const std::string& elements) {
    if (!ListOfAtMost(value, path, "a list of colour names", limit, elements)) return false;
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
    if (value.is_number_unsigned()) return value.get<uint64_t>() > static_cast<uint64_t>(largest);
    if (value.is_number_integer()) return value.get<int64_t>() > largest;
    return false;
}

namespace {

// Control characters as \xNN, and at most `limit` bytes kept.
std::string Printable(std::string_view text, std::size_t limit) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (shown.size() >= limit) {
            shown += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

}  // namespace

std::string ContentReader::Quoted(std::string_view text) { return "\"" + Printable(text, 80) + "\""; }

std::string ContentReader::PointerStep(std::string_view key) {
    std::string step;
    for (char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return Printable(step, 80);
}

// ---- The content folder ------------------------------------------------------------

ContentFolder::ContentFolder(engine::IResources& resources) : resources(resources) {
    if (const auto* disk = dynamic_cast<const engine::ContentResources*>(&resources)) folder = disk->ContentDir();
}

std::string ContentFolder::Shown(const std::string& resource) const {
    return ((folder ? *folder : std::filesystem::path("content")) / resource).string();
}

std::string ContentFolder::UnsafeNameReason(const std::string& name) {
    if (name.empty()) return "an empty name names no file";
    if (name.size() > kMaxNameLength) {
        return "too long for a file name: " + std::to_string(name.size()) + " characters, at most " +
               std::to_string(kMaxNameLength);
    }
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (plain) return {};
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") == 0) {
        return "not a safe file name: it would reach outside its folder (a name is letters, digits, '_' and '-')";
    }
    return "not a safe file name: only letters, digits, '_' and '-' may be used";
}

ContentText ContentFolder::Read(const std::string& resource) {
    ContentText result;
    if (folder) {
        // Looked at before reading: a FIFO or a device would block or never end.
        result = Diagnose(*folder / resource);
        if (!result.failure.empty()) return result;
    }
    result.text = resources.LoadText(resource);
    if (!result.text) {
        result.failure = "missing";
        if (folder) {
            const std::filesystem::path file = *folder / resource;
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            const int error = errno;
            if (fd >= 0) {
                ::close(fd);
                result.failure = "unreadable";
            } else if (error == EACCES || error == EPERM) {
                result.failure = "unreadable: permission denied";
            } else if (error != ENOENT) {
                result.failure = std::string("unreadable: ") + std::strerror(error);
            }
        }
        return result;
    }
    if (result.text->size() > ContentReader::kMaxFileBytes) {
        result.failure = "too large: " + std::to_string(result.text->size()) + " bytes, at most " +
                         std::to_string(ContentReader::kMaxFileBytes);
        result.text.reset();
    }
    return result;
}

ContentText ContentFolder::Diagnose(const std::filesystem::path& file) const {
    namespace fs = std::filesystem;
    ContentText result;
    std::error_code error;
    const fs::file_status target = fs::status(file, error);
    if (error == std::errc::too_many_symbolic_link_levels) {
        result.failure = "a symlink loop";
        return result;
    }
    if (error == std::errc::permission_denied) {
        result.failure = "unreadable: permission denied on a folder on its way";
        return result;
    }
    if (target.type() == fs::file_type::not_found || error == std::errc::no_such_file_or_directory ||
        error == std::errc::not_a_directory) {
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(file, ignored))) {
            result.failure = "missing: a symlink to nothing";
        } else if (!fs::is_directory(*folder, ignored)) {
            result.failure = "missing: the content folder " + folder->string() +
                             (fs::exists(*folder, ignored) ? " is not a folder" : " does not exist");
        } else if (error == std::errc::not_a_directory) {
            result.failure = "missing: a file stands where a folder on its way should be";
        } else {
            result.failure = "missing";
        }
        return result;
    }
    if (error) {
        result.failure = "unreadable: " + error.message();
        return result;
    }
    switch (target.type()) {
        case fs::file_type::regular: break;
        case fs::file_type::directory: result.failure = "a folder, not a file"; return result;
        case fs::file_type::fifo: result.failure = "not a regular file (a FIFO)"; return result;
        case fs::file_type::socket: result.failure = "not a regular file (a socket)"; return result;
        case fs::file_type::block:
        case fs::file_type::character: result.failure = "not a regular file (a device)"; return result;
        default: result.failure = "not a regular file"; return result;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > ContentReader::kMaxFileBytes) {
        result.failure =
            "too large: " + std::to_string(size) + " bytes, at most " + std::to_string(ContentReader::kMaxFileBytes);
    }
    return result;
}

}  // namespace Veltrasko
