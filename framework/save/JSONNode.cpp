#include "framework/save/JSONNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Veltrasko {

namespace {

using Json = nlohmann::ordered_json;

// Thrown out of the parser's callback when the document nests too deep.
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("nested deeper than " + std::to_string(JSONNode::kMaxDepth) + " levels") {}
};

void NumbersToDoubles(Json& value) {
    if (value.is_number()) {
        value = value.get<double>();
        return;
    }
    if (value.is_structured()) {
        for (Json& child : value) NumbersToDoubles(child);
    }
}

// The whole text as a number, if it is one.
std::optional<double> NumberIn(const std::string& text) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

int TruncateToInt(double number) {
    if (std::isnan(number)) return 0;
    const double whole = std::trunc(number);
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

void WriteNumber(double number, std::string& out) {
    // 2^53: beyond it a double no longer holds every integer, so keep the double's own form.
    constexpr double exactIntegers = 9007199254740992.0;
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= exactIntegers) {
        out += std::to_string(static_cast<long long>(number));
        return;
    }
    out += Json(number).dump();
}

void Write(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                out += Quoted(key);
                out += ':';
                Write(member, out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                Write(element, out);
            }
            out += ']';
            return;
        }
        case Json::value_t::string: out += Quoted(value.get_ref<const std::string&>()); return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: WriteNumber(value.get<double>(), out); return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        default: out += "null"; return;
    }
}

bool EqualsIgnoringCase(const std::string& text, std::string_view word) {
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<JSONNode> JSONNode::Parse(std::string_view text, std::string* error) {
    // The callback sees every value before it goes into the tree: numbers become doubles there.
    const Json::parser_callback_t callback = [](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxDepth) throw TooDeep();
        if (event == Json::parse_event_t::value && parsed.is_number()) parsed = parsed.get<double>();
        return true;
    };
    try {
        auto document = std::make_shared<Json>(Json::parse(text.begin(), text.end(), callback));
        const Json* root = document.get();
        return JSONNode(std::move(document), root);
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

JSONNode JSONNode::FromJson(const nlohmann::ordered_json& value) {
    auto document = std::make_shared<Json>(value);
    NumbersToDoubles(*document);
    const Json* root = document.get();
    return JSONNode(std::move(document), root);
}

JSONNode JSONNode::MissingNode() {
    JSONNode node;
    node.missing = true;
    return node;
}

JSONNode::Kind JSONNode::GetKind() const {
    if (value == nullptr) return missing ? Kind::Missing : Kind::None;
    switch (value->type()) {
        case Json::value_t::object: return Kind::Object;
        case Json::value_t::array: return Kind::Array;
        case Json::value_t::string: return Kind::String;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return Kind::Number;
        case Json::value_t::boolean: return Kind::Boolean;
        default: return Kind::Null;
    }
}

bool JSONNode::IsNull() const {
    const Kind kind = GetKind();
    return kind == Kind::None || kind == Kind::Missing || kind == Kind::Null;
}

JSONNode JSONNode::operator[](std::string_view name) const {
    if (!IsObject()) return MissingNode();
    const auto found = value->find(std::string(name));
    if (found == value->end()) return MissingNode();
    return JSONNode(document, &*found);
}

JSONNode JSONNode::operator[](std::size_t index) const {
    if (!IsArray() || index >= value->size()) return MissingNode();
    return JSONNode(document, &(*value)[index]);
}

JSONNode JSONNode::operator[](int index) const {
    if (index < 0) return MissingNode();
    return (*this)[static_cast<std::size_t>(index)];
}

bool JSONNode::HasKey(std::string_view name) const { return IsObject() && value->contains(std::string(name)); }

JSONNode JSONNode::AsObject() const { return IsObject() ? *this : JSONNode(); }

std::size_t JSONNode::Count() const { return IsObject() || IsArray() ? value->size() : 0; }

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (const auto& [key, member] : value->items()) keys.push_back(key);
    return keys;
}

double JSONNode::AsDouble() const {
    switch (GetKind()) {
        case Kind::Number: return value->get<double>();
        case Kind::Boolean: return value->get<bool>() ? 1.0 : 0.0;
        case Kind::String: return NumberIn(value->get_ref<const std::string&>()).value_or(0.0);
        default: return 0.0;
    }
}

int JSONNode::AsInt() const { return TruncateToInt(AsDouble()); }

bool JSONNode::AsBool() const {
    switch (GetKind()) {
        case Kind::Boolean: return value->get<bool>();
        case Kind::Number: return value->get<double>() != 0.0;
        case Kind::String: return EqualsIgnoringCase(value->get_ref<const std::string&>(), "true");
        default: return false;
    }
}

std::string JSONNode::Value() const {
    switch (GetKind()) {
        case Kind::String: return value->get<std::string>();
        case Kind::Number:
        case Kind::Boolean: return ToString();
        default: return {};
    }
}

std::string JSONNode::ToString() const {
    if (value == nullptr) return "null";
    std::string out;
    Write(*value, out);
    return out;
}

}  // namespace Veltrasko
