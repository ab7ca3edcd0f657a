#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>

#include "framework/save/JSONNode.h"

using Veltrasko::JSONNode;
using Kind = Veltrasko::JSONNode::Kind;

namespace {

JSONNode Parsed(const std::string& text) {
    std::string error;
    std::optional<JSONNode> node = JSONNode::Parse(text, &error);
    EXPECT_TRUE(node.has_value()) << text << ": " << error;
    return node.value_or(JSONNode());
}

// One reading rule: a node picked out of a document by a path of member names, and what every
// conversion gives for it.
struct ReadingCase {
    const char* name;
    const char* document;
    const char* member;  // looked up in the document; null reads the document itself
    Kind kind;
    bool equalsNull;
    int asInt;
    bool asBool;
    const char* text;   // ToString()
    const char* value;  // Value()
    friend void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }
};

class JSONNodeReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(JSONNodeReadingTest, ConvertsAsTheModulesExpect) {
    const ReadingCase& c = GetParam();
    const JSONNode document = Parsed(c.document);
    const JSONNode node = c.member ? document[c.member] : document;
    EXPECT_EQ(node.GetKind(), c.kind);
    EXPECT_EQ(node == nullptr, c.equalsNull);
    EXPECT_EQ(node.AsInt(), c.asInt);
    EXPECT_EQ(node.AsBool(), c.asBool);
    EXPECT_EQ(node.ToString(), c.text);
    EXPECT_EQ(node.Value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    JSONNode, JSONNodeReadingTest,
    testing::Values(
        // Missing members are a placeholder: equal to null, 0, false, text "null".
        ReadingCase{"missing_member", R"({"a":1})", "b", Kind::Missing, true, 0, false, "null", ""},
        ReadingCase{"member_of_a_number", "5", "a", Kind::Missing, true, 0, false, "null", ""},
        ReadingCase{"json_null", R"({"a":null})", "a", Kind::Null, true, 0, false, "null", ""},
        // Integer conversion truncates toward zero.
        ReadingCase{"integer", R"({"a":42})", "a", Kind::Number, false, 42, true, "42", "42"},
        ReadingCase{"negative_integer", R"({"a":-99})", "a", Kind::Number, false, -99, true, "-99", "-99"},
        ReadingCase{"fraction_down", R"({"a":2.9})", "a", Kind::Number, false, 2, true, "2.9", "2.9"},
        ReadingCase{"negative_fraction_toward_zero", R"({"a":-2.9})", "a", Kind::Number, false, -2, true, "-2.9",
                    "-2.9"},
        ReadingCase{"below_one", R"({"a":0.5})", "a", Kind::Number, false, 0, true, "0.5", "0.5"},
        ReadingCase{"zero_is_false", R"({"a":0})", "a", Kind::Number, false, 0, false, "0", "0"},
        ReadingCase{"exponent", R"({"a":1.5e3})", "a", Kind::Number, false, 1500, true, "1500", "1500"},
        ReadingCase{"beyond_int_clamps", R"({"a":1e12})", "a", Kind::Number, false, INT_MAX, true, "1000000000000",
                    "1000000000000"},
        ReadingCase{"below_int_clamps", R"({"a":-1e12})", "a", Kind::Number, false, INT_MIN, true, "-1000000000000",
                    "-1000000000000"},
        // Every number is a double: an integer past 2^53 loses its last digit.
        ReadingCase{"held_as_double", R"({"a":9007199254740993})", "a", Kind::Number, false, INT_MAX, true,
                    "9007199254740992", "9007199254740992"},
        ReadingCase{"true", R"({"a":true})", "a", Kind::Boolean, false, 1, true, "true", "true"},
        ReadingCase{"false", R"({"a":false})", "a", Kind::Boolean, false, 0, false, "false", "false"},
        // Strings: a number in the text converts, "true" in any case is true.
        ReadingCase{"string_number", R"({"a":"12.7"})", "a", Kind::String, false, 12, false, R"("12.7")", "12.7"},
        ReadingCase{"string_word", R"({"a":"Null"})", "a", Kind::String, false, 0, false, R"("Null")", "Null"},
        ReadingCase{"string_true", R"({"a":"True"})", "a", Kind::String, false, 0, true, R"("True")", "True"},
        ReadingCase{"string_escapes", R"({"a":"say \"hi\"\n\u00e9"})", "a", Kind::String, false, 0, false,
                    "\"say \\\"hi\\\"\\n\xC3\xA9\"", "say \"hi\"\n\xC3\xA9"},
        // Objects and arrays: their compact text, which a module hands to its record reader.
        ReadingCase{"object_compact", R"({ "r" : { "levelOrderIndex" : 3, "levelInfo" : null , "x":[ 1, 2.5 ] } })",
                    "r", Kind::Object, false, 0, false, R"({"levelOrderIndex":3,"levelInfo":null,"x":[1,2.5]})", ""},
        ReadingCase{"member_order_kept", R"({"z":1,"a":2,"m":3})", nullptr, Kind::Object, false, 0, false,
                    R"({"z":1,"a":2,"m":3})", ""},
        ReadingCase{"array", R"({"a":[true,"x",null]})", "a", Kind::Array, false, 0, false, R"([true,"x",null])", ""},
        ReadingCase{"literal_null_document", "null", nullptr, Kind::Null, true, 0, false, "null", ""}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(JSONNodeTest, TheEmptyNodeIsNullAndReadsAsNothing) {
    const JSONNode none;
    EXPECT_EQ(none.GetKind(), Kind::None);
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(none.AsInt(), 0);
    EXPECT_FALSE(none.AsBool());
    EXPECT_EQ(none.ToString(), "null");
    EXPECT_TRUE(none["a"]["b"] == nullptr);
    EXPECT_FALSE(none.HasKey("a"));
}

TEST(JSONNodeTest, LookupsThroughAPlaceholderStayPlaceholders) {
    const JSONNode document = Parsed(R"({"a":{"b":1}})");
    EXPECT_EQ(document["a"]["b"].AsInt(), 1);
    EXPECT_EQ(document["x"]["y"]["z"].GetKind(), Kind::Missing);
    EXPECT_EQ(document["a"]["b"]["c"].GetKind(), Kind::Missing);
}

TEST(JSONNodeTest, HasKeyAndAsObject) {
    const JSONNode document = Parsed(R"({"object":{"k":null},"number":1,"list":[1]})");
    EXPECT_TRUE(document.HasKey("object"));
    EXPECT_TRUE(document["object"].HasKey("k")) << "a member holding null is still a member";
    EXPECT_FALSE(document.HasKey("absent"));
    EXPECT_FALSE(document["number"].HasKey("object"));
    EXPECT_FALSE(document["list"].HasKey("0"));

    EXPECT_EQ(document["object"].AsObject().ToString(), R"({"k":null})");
    for (const char* notAnObject : {"number", "list", "absent"}) {
        EXPECT_TRUE(document[notAnObject].AsObject() == nullptr) << notAnObject;
        EXPECT_EQ(document[notAnObject].AsObject().GetKind(), Kind::None) << notAnObject;
    }
}

TEST(JSONNodeTest, ArraysAreReadByIndex) {
    const JSONNode list = Parsed(R"([10,20,30])");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[1].AsInt(), 20);
    EXPECT_EQ(list[3].GetKind(), Kind::Missing);
    EXPECT_EQ(list[-1].GetKind(), Kind::Missing);
}

TEST(JSONNodeTest, KeysInDocumentOrder) {
    const JSONNode document = Parsed(R"({"b":1,"a":2,"Level10":3,"Level2":4})");
    EXPECT_EQ(document.Keys(), (std::vector<std::string>{"b", "a", "Level10", "Level2"}));
    EXPECT_EQ(document.Count(), 4u);
}

TEST(JSONNodeTest, ANodeKeepsItsDocumentAliveAfterTheRootIsGone) {
    JSONNode member;
    {
        const JSONNode document = Parsed(R"({"a":{"b":"kept"}})");
        member = document["a"];
    }
    EXPECT_EQ(member["b"].Value(), "kept");
}

struct ParseFailureCase {
    const char* name;
    std::string text;
    friend void PrintTo(const ParseFailureCase& c, std::ostream* out) { *out << c.name; }
};

class JSONNodeParseFailureTest : public testing::TestWithParam<ParseFailureCase> {};

TEST_P(JSONNodeParseFailureTest, GivesNoTreeAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(JSONNode::Parse(GetParam().text, &error).has_value());
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    JSONNode, JSONNodeParseFailureTest,
    testing::Values(ParseFailureCase{"empty", ""}, ParseFailureCase{"cut_short", R"({"a":{"b":1)"},
                    ParseFailureCase{"trailing_text", R"({"a":1} x)"}, ParseFailureCase{"single_quotes", "{'a':1}"},
                    ParseFailureCase{"bad_utf8", "{\"a\":\"\xFF\"}"},
                    ParseFailureCase{"nested_too_deep", std::string(JSONNode::kMaxDepth + 10, '[') +
                                                            std::string(JSONNode::kMaxDepth + 10, ']')}),
    [](const testing::TestParamInfo<ParseFailureCase>& info) { return std::string(info.param.name); });

TEST(JSONNodeTest, NestingUpToTheLimitIsRead) {
    const int depth = JSONNode::kMaxDepth - 1;
    const std::string text = std::string(depth, '[') + "7" + std::string(depth, ']');
    JSONNode node = Parsed(text);
    for (int i = 0; i < depth; ++i) node = node[0];
    EXPECT_EQ(node.AsInt(), 7);
}

TEST(JSONNodeTest, FromJsonHoldsNumbersAsDoublesToo) {
    const JSONNode node = JSONNode::FromJson(nlohmann::ordered_json{{"big", 9007199254740993LL}, {"n", 3}});
    EXPECT_EQ(node.ToString(), R"({"big":9007199254740992,"n":3})");
    EXPECT_EQ(node["n"].AsInt(), 3);
}

}  // namespace
