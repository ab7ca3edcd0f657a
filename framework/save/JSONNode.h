#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Veltrasko {

// A read-only view of one node of a parsed JSON document, the way the save modules read their
// values back. Copies share the document.
//
// Reading rules:
// - every number is held as a double (integers beyond 2^53 lose their last digits);
// - looking up a member an object lacks (or any member of something that is no object) gives a
//   placeholder, not an error; the placeholder, JSON null and the empty node all compare equal to
//   nullptr, convert to 0 and false, and their text form is "null";
// - AsInt truncates a number toward zero (clamped to the range of int), AsBool gives a boolean's
//   value; the table in the tests lists the conversions of the other kinds;
// - ToString is the subtree as compact JSON text, numbers without a fraction written as integers.
class JSONNode {
public:
    enum class Kind {
        None,     // no node at all: nothing was loaded
        Missing,  // the placeholder for a member that is not there
        Null,
        Object,
        Array,
        String,
        Number,
        Boolean,
    };

    // The empty node (Kind::None).
    JSONNode() = default;
    JSONNode(std::nullptr_t) {}

    // The whole text as a tree, or nullopt with the parser's reason in *error. Documents nested
    // deeper than kMaxDepth are refused, so a damaged file cannot exhaust the stack.
    static std::optional<JSONNode> Parse(std::string_view text, std::string* error = nullptr);
    // A tree holding a copy of value, its numbers turned into doubles.
    static JSONNode FromJson(const nlohmann::ordered_json& value);
    static constexpr int kMaxDepth = 512;

    Kind GetKind() const;
    // None, Missing or JSON null: what compares equal to nullptr.
    bool IsNull() const;
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsBoolean() const { return GetKind() == Kind::Boolean; }

    // The member of that name, or the placeholder.
    JSONNode operator[](std::string_view name) const;
    JSONNode operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    JSONNode operator[](const std::string& name) const { return (*this)[std::string_view(name)]; }
    // The element at index of an array, or the placeholder.
    JSONNode operator[](std::size_t index) const;
    JSONNode operator[](int index) const;
    // True when this is an object with a member of that name.
    bool HasKey(std::string_view name) const;
    // This node when it is an object, else the empty node.
    JSONNode AsObject() const;
    // Members of an object or elements of an array; 0 for the rest.
    std::size_t Count() const;
    // Member names of an object, in document order.
    std::vector<std::string> Keys() const;

    int AsInt() const;
    double AsDouble() const;
    bool AsBool() const;
    // A string's text, a number's or boolean's text form; "" for everything else.
    std::string Value() const;
    std::string ToString() const;

    friend bool operator==(const JSONNode& node, std::nullptr_t) { return node.IsNull(); }

private:
    JSONNode(std::shared_ptr<const nlohmann::ordered_json> document, const nlohmann::ordered_json* value)
        : document(std::move(document)), value(value) {}
    static JSONNode MissingNode();

    std::shared_ptr<const nlohmann::ordered_json> document;
    const nlohmann::ordered_json* value = nullptr;  // null for None and Missing
    bool missing = false;
};

}  // namespace Veltrasko
