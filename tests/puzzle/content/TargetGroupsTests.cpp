#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/TargetGroups.h"

using Veltrasko::StickmanColor;
using Veltrasko::TargetGroups;

namespace {

using Entries = std::vector<std::pair<std::string, std::vector<StickmanColor>>>;

// Groups a colour list the way a level does: under each colour's own name.
TargetGroups Group(const std::vector<StickmanColor>& colors) {
    TargetGroups groups;
    for (StickmanColor color : colors) groups.Add(Veltrasko::StickmanColorName(color), color);
    return groups;
}

Entries Read(const TargetGroups& groups) {
    Entries entries;
    for (const auto& [name, colors] : groups) entries.emplace_back(name, colors);
    return entries;
}

struct GroupCase {
    std::string name;
    std::vector<StickmanColor> colors;
    Entries expected;
};

constexpr auto R = StickmanColor::Red;
constexpr auto B = StickmanColor::Blue;
constexpr auto W = StickmanColor::White;

const std::vector<GroupCase> kGroupCases = {
    {"repeats gather under their first appearance", {R, R, B}, {{"Red", {R, R}}, {"Blue", {B}}}},
    {"a later repeat does not move its entry", {B, R, B}, {{"Blue", {B, B}}, {"Red", {R}}}},
    {"insertion order, not colour order", {W, B, R}, {{"White", {W}}, {"Blue", {B}}, {"Red", {R}}}},
    {"nothing added", {}, {}},
};

TEST(TargetGroupsTest, EntriesKeepFirstInsertionOrder) {
    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(c.name);
        const TargetGroups groups = Group(c.colors);
        EXPECT_EQ(Read(groups), c.expected);
        EXPECT_EQ(groups.Size(), c.expected.size());
    }
}

TEST(TargetGroupsTest, FindIsExactAndContainsLooksThroughEveryList) {
    TargetGroups groups;
    groups.Add("Red", R);
    groups.Add("Mixed", B);
    groups.Add("Mixed", W);

    ASSERT_NE(groups.Find("Mixed"), nullptr);
    EXPECT_EQ(*groups.Find("Mixed"), (std::vector<StickmanColor>{B, W}));
    EXPECT_EQ(groups.Find("red"), nullptr);
    EXPECT_EQ(groups.Find("Blue"), nullptr) << "names are keys, not colours";
    EXPECT_TRUE(groups.Contains(W));
    EXPECT_FALSE(groups.Contains(StickmanColor::Green));
}

TEST(TargetGroupsTest, ACopyIsIndependentOfItsOriginal) {
    TargetGroups original = Group({R, R, B});
    TargetGroups copy = original;

    copy.Add("Red", R);
    copy.Add("Pink", StickmanColor::Pink);
    original.Add("Blue", B);

    EXPECT_EQ(Read(original), (Entries{{"Red", {R, R}}, {"Blue", {B, B}}}));
    EXPECT_EQ(Read(copy), (Entries{{"Red", {R, R, R}}, {"Blue", {B}}, {"Pink", {StickmanColor::Pink}}}));
}

}  // namespace
