#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "flow/FlowSaveTest.h"

namespace {

using Veltrasko::TutorialManager;

class TutorialManagerSaveTest : public flow_test::FlowSaveTest {};

TEST_F(TutorialManagerSaveTest, TheHandWrittenSaveLoadsItsFlags) {
    WriteSave(testing_support::TempFolder::ReadFile(FixturePath()));
    TutorialManager& manager = MakeTutorialManager();
    EXPECT_TRUE(manager.firstStickmanPlaceCompleted);
    EXPECT_TRUE(manager.secondStickmanPlaceCompleted);
    EXPECT_FALSE(manager.tutorial3Completed);
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(SaveText(),
              R"({"tutorial_manager":{"firstStickmanPlaceCompleted":true,"secondStickmanPlaceCompleted":true,)"
              R"("tutorial3Completed":false}})");
}

struct FlagsCase {
    const char* name;
    const char* file;
    bool first, second, third;
    bool keptAside;
};

void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }

class TutorialFlagsLoadTest : public TutorialManagerSaveTest, public ::testing::WithParamInterface<FlagsCase> {};

const FlagsCase kFlagsCases[] = {
    {"NoSave", "", false, false, false, false},
    {"NoTutorialMemberNoCompletedLevel", R"({"level_manager":{"level_index_total":0}})", false, false, false, false},
    // A player with completed levels has been through the tutorial level: it is not shown again.
    {"NoTutorialMemberAfterCompletedLevels", R"({"level_manager":{"level_index_total":3,"level_index":3}})", true, true,
     false, false},
    {"EmptyTutorialMemberAfterCompletedLevels", R"({"tutorial_manager":{},"level_manager":{"level_index_total":1}})",
     true, true, false, false},
    {"SavedFlagsWinOverCompletedLevels",
     R"({"tutorial_manager":{"firstStickmanPlaceCompleted":true,"secondStickmanPlaceCompleted":false},)"
     R"("level_manager":{"level_index_total":4}})",
     true, false, false, false},
    {"OnlyTheMissingFlagIsTakenAsSet",
     R"({"tutorial_manager":{"firstStickmanPlaceCompleted":false},"level_manager":{"level_index_total":4}})", false,
     true, false, false},
    {"ThirdFlag", R"({"tutorial_manager":{"tutorial3Completed":true}})", false, false, true, false},
    {"FlagOfTheWrongType", R"({"tutorial_manager":{"firstStickmanPlaceCompleted":"yes","tutorial3Completed":1}})",
     false, false, false, true},
    {"MemberOfTheWrongKind", R"({"tutorial_manager":true})", false, false, false, true},
    {"CompletedLevelsAsText", R"({"level_manager":{"level_index_total":"3"}})", false, false, false, false},
};

TEST_P(TutorialFlagsLoadTest, ReadsTheFlags) {
    const FlagsCase& c = GetParam();
    if (*c.file) WriteSave(c.file);
    TutorialManager& manager = MakeTutorialManager();
    EXPECT_EQ(manager.firstStickmanPlaceCompleted, c.first);
    EXPECT_EQ(manager.secondStickmanPlaceCompleted, c.second);
    EXPECT_EQ(manager.tutorial3Completed, c.third);
    EXPECT_EQ(NamesStartingWith("save.json.damaged-").size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[TutorialManager] Damaged values"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialFlagsLoadTest, ::testing::ValuesIn(kFlagsCases),
                         [](const ::testing::TestParamInfo<FlagsCase>& info) { return info.param.name; });

TEST_F(TutorialManagerSaveTest, FlagsSetDuringPlayAreSaved) {
    TutorialManager& manager = MakeTutorialManager();
    manager.firstStickmanPlaceCompleted = true;
    manager.secondStickmanPlaceCompleted = true;
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(SaveText(),
              R"({"tutorial_manager":{"firstStickmanPlaceCompleted":true,"secondStickmanPlaceCompleted":true,)"
              R"("tutorial3Completed":false}})");
}

}  // namespace
