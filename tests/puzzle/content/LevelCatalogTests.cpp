#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LevelCatalogTestContent.h"
#include "engine/core/SceneObject.h"
#include "engine/services/IResources.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/content/LevelInfoManager.h"
#include "support/EngineTest.h"

namespace {

using level_content_test::MemoryResources;
using level_content_test::SoundLevel;
using level_content_test::WithLayouts;
using nlohmann::json;
using Veltrasko::ContentError;
using Veltrasko::LevelCatalog;
using Veltrasko::StickmanColor;

const std::string kFile = "content/levels/level03.json";

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += "\n  " + error.ToString();
    return text.empty() ? "\n  (no fault)" : text;
}

bool HasFault(const LevelCatalog& catalog, const std::string& file, const std::string& path,
              const std::string& fragment) {
    for (const auto& error : catalog.errors) {
        if (error.file == file && error.path == path && error.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// ---- One broken level, one fault at its place ----------------------------------------

struct BrokenLevel {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string path;
    const char* fragment;
};

void PrintTo(const BrokenLevel& c, std::ostream* out) { *out << c.name; }

class LevelCatalogBrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelCatalogBrokenLevelTest, ReportsTheFaultAndLeavesTheLevelOut) {
    const BrokenLevel& c = GetParam();
    MemoryResources resources = WithLayouts();
    json document = SoundLevel();
    c.breakIt(document);

    LevelCatalog catalog = LevelCatalog::FromLevelJson(document, kFile, resources);

    EXPECT_FALSE(catalog.Ok());
    EXPECT_TRUE(catalog.levels.empty()) << "a faulty level is not handed out";
    EXPECT_TRUE(HasFault(catalog, kFile, c.path, c.fragment))
        << "expected " << c.path << ": ..." << c.fragment << "... among" << Describe(catalog.errors);
}

const BrokenLevel kBrokenLevels[] = {
    {"NotAnObject", [](json& d) { d = "level"; }, "/", "expected an object, found a string"},
    {"UnknownMember", [](json& d) { d["moveCont"] = 5; }, "/moveCont", "unknown member"},
    {"UnknownColour", [](json& d) { d["levelInfoData"][1]["stickmanData"]["stickmanColors"][4] = "Grey"; },
     "/levelInfoData/1/stickmanData/stickmanColors/4", "unknown colour \"Grey\""},
    {"ColourNamesAreCaseSensitive", [](json& d) { d["levelInfoData"][0]["stickmanData"]["targetColors"][0] = "green"; },
     "/levelInfoData/0/stickmanData/targetColors/0", "unknown colour \"green\""},
    {"ColourNotAName", [](json& d) { d["levelInfoData"][0]["stickmanData"]["stickmanColors"][0] = 2; },
     "/levelInfoData/0/stickmanData/stickmanColors/0", "expected a colour name, found a whole number"},
    {"TargetsNotAList", [](json& d) { d["levelInfoData"][0]["stickmanData"]["targetColors"] = "Green"; },
     "/levelInfoData/0/stickmanData/targetColors", "expected a list of colour names, found a string"},
    {"EmptyQueue", [](json& d) { d["levelInfoData"][1]["stickmanData"]["stickmanColors"] = json::array(); },
     "/levelInfoData/1/stickmanData/stickmanColors", "empty queue"},
    {"StickmanDataMissing", [](json& d) { d["levelInfoData"][0].erase("stickmanData"); },
     "/levelInfoData/0/stickmanData", "missing"},
    {"QueueMissing", [](json& d) { d["levelInfoData"][0]["stickmanData"].erase("stickmanColors"); },
     "/levelInfoData/0/stickmanData/stickmanColors", "missing"},
    {"NoSubLevel",
     [](json& d) {
         d["levelInfoData"] = json::array();
         d.erase("layouts");
     },
     "/levelInfoData", "no sub-level"},
    {"MissingSubLevel", [](json& d) { d["levelInfoData"].erase(1); }, "/levelInfoData",
     "missing sub-level 1: layout \"default\" has no levelInfoData entry"},
    {"SubLevelWithoutLayout", [](json& d) { d["layouts"] = {"default"}; }, "/layouts",
     "2 sub-levels but 1 layout name"},
    {"NegativeBudget", [](json& d) { d["moveCount"] = -1; }, "/moveCount", "must be at least 1, found -1"},
    {"NoMoveAtAll", [](json& d) { d["moveCount"] = 0; }, "/moveCount", "must be at least 1, found 0"},
    {"FractionalBudget", [](json& d) { d["moveCount"] = 2.5; }, "/moveCount",
     "expected a whole number of moves, found a number with a fraction"},
    {"BudgetAsText", [](json& d) { d["moveCount"] = "5"; }, "/moveCount", "found a string"},
    {"BudgetTooLarge", [](json& d) { d["moveCount"] = 10000000000LL; }, "/moveCount", "too large"},
    {"BudgetMissing", [](json& d) { d.erase("moveCount"); }, "/moveCount", "missing"},
    {"NestedTenThousandDeep", [](json& d) { d["levelInfoData"] = level_content_test::Nested(10000); },
     "/levelInfoData" + level_content_test::NestedPath(63), "nested deeper than 64 lists and objects"},
    {"QueueTooLong",
     [](json& d) { d["levelInfoData"][0]["stickmanData"]["stickmanColors"] = std::vector<std::string>(1001, "Red"); },
     "/levelInfoData/0/stickmanData/stickmanColors", "too many stickmen in the queue: 1001, at most 1000"},
    {"UnknownLayout", [](json& d) { d["layouts"][1] = "nowhere"; }, "/layouts/1",
     "unknown layout \"nowhere\": cannot read content/layouts/nowhere.json: missing"},
    {"LayoutNameOutsideTheFolder", [](json& d) { d["layouts"][0] = "../levels/level01"; }, "/layouts/0",
     "not a safe file name: it would reach outside its folder"},
    {"LayoutsNotAList", [](json& d) { d["layouts"] = "default"; }, "/layouts", "expected a list of layout names"},
    {"MoreTargetsThanTheQueueHolds",
     [](json& d) {
         d["levelInfoData"][0]["stickmanData"]["targetColors"] = {"Green", "Green"};
     },
     "/levelInfoData/0/stickmanData/targetColors", "2 Green targets, but the queue holds only 1 Green stickman"},
    {"EveryQueueColourATarget",
     [](json& d) {
         d["levelInfoData"][0]["stickmanData"]["targetColors"] = {"Red", "Red", "Blue", "Green", "Blue"};
     },
     "/levelInfoData/0/stickmanData/stickmanColors", "no colour to offer"},
    {"TutorialColourAsTargetInATutorialLayout",
     [](json& d) {
         d["layouts"][0] = "tutorial";
         d["levelInfoData"][0]["stickmanData"] = {{"targetColors", {"Red"}},
                                                  {"stickmanColors", {"Yellow", "Blue", "Blue", "Red"}}};
     },
     "/levelInfoData/0/stickmanData/targetColors", "Red cannot be a target here"},
    {"TutorialHandWithoutRoomBehindTheFirstBlue",
     [](json& d) {
         d["layouts"][0] = "tutorial";
         d["levelInfoData"][0]["stickmanData"] = {{"targetColors", {"Green"}},
                                                  {"stickmanColors", {"Green", "Yellow", "Yellow", "Blue", "Blue"}}};
     },
     "/levelInfoData/0/stickmanData/stickmanColors", "two stickmen behind it"},
};

INSTANTIATE_TEST_SUITE_P(LevelCatalogLevelFaults, LevelCatalogBrokenLevelTest, ::testing::ValuesIn(kBrokenLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sound levels ----------------------------------------------------------------------

TEST(LevelCatalogTest, ReadsASoundLevel) {
    MemoryResources resources = WithLayouts();

    LevelCatalog catalog = LevelCatalog::FromLevelJson(SoundLevel(), "lab scenario", resources);

    ASSERT_TRUE(catalog.Ok()) << Describe(catalog.errors);
    ASSERT_EQ(catalog.levels.size(), 1u);
    const auto& level = catalog.levels[0];
    EXPECT_EQ(level.info->name, "lab scenario");
    EXPECT_EQ(level.info->moveCount, 5);
    EXPECT_EQ(level.layouts, (std::vector<std::string>{"default", "default"}));
    ASSERT_EQ(level.info->levelInfoData.size(), 2u);
    const auto& second = level.info->levelInfoData[1].stickmanData;
    EXPECT_EQ(second.targetColors, (std::vector<StickmanColor>{StickmanColor::Pink, StickmanColor::Pink}));
    EXPECT_EQ(second.stickmanColors,
              (std::vector<StickmanColor>{StickmanColor::Yellow, StickmanColor::Pink, StickmanColor::Blue,
                                          StickmanColor::Blue, StickmanColor::Pink, StickmanColor::Yellow}));
    ASSERT_NE(catalog.FindLayout("default"), nullptr);
    EXPECT_EQ(catalog.FindLayout("tutorial"), nullptr) << "only the layouts a level names are loaded";
}

TEST(LevelCatalogTest, WithoutLayoutsEverySubLevelIsPlayedInTheDefaultOne) {
    MemoryResources resources = WithLayouts();
    json document = SoundLevel();
    document.erase("layouts");

    LevelCatalog catalog = LevelCatalog::FromLevelJson(document, kFile, resources);
    ASSERT_TRUE(catalog.Ok()) << Describe(catalog.errors);
    EXPECT_EQ(catalog.levels[0].layouts, (std::vector<std::string>{"default", "default"}));

    resources.files.erase("layouts/default.json");
    LevelCatalog withoutDefault = LevelCatalog::FromLevelJson(document, kFile, resources);
    EXPECT_TRUE(HasFault(withoutDefault, kFile, "/layouts",
                         "default layout \"default\" cannot be read: content/layouts/default.json: missing"))
        << Describe(withoutDefault.errors);
    EXPECT_TRUE(withoutDefault.levels.empty());
}

TEST(LevelCatalogTest, NoTargetsIsALegalSubLevel) {
    MemoryResources resources = WithLayouts();
    json document = SoundLevel();
    document["levelInfoData"][0]["stickmanData"]["targetColors"] = json::array();

    LevelCatalog catalog = LevelCatalog::FromLevelJson(document, kFile, resources);

    EXPECT_TRUE(catalog.Ok()) << Describe(catalog.errors);
}

TEST(LevelCatalogTest, ReportsEveryFaultOfADocumentAndTheExactLine) {
    MemoryResources resources = WithLayouts();
    json document = SoundLevel();
    document["moveCount"] = -3;
    document["levelInfoData"][0]["stickmanData"]["stickmanColors"][1] = "Teal";
    document["levelInfoData"][1]["stickmanData"]["stickmanColors"][4] = "Grey";

    LevelCatalog catalog = LevelCatalog::FromLevelJson(document, kFile, resources);

    std::vector<std::string> lines;
    for (const auto& error : catalog.errors) lines.push_back(error.ToString());
    const std::string queues = "content/levels/level03.json: /levelInfoData/";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "content/levels/level03.json: /moveCount: a move budget must be at least 1, found -3",
                         queues + "0/stickmanData/stickmanColors/1: unknown colour \"Teal\"",
                         queues + "1/stickmanData/stickmanColors/4: unknown colour \"Grey\"",
                     }));
    EXPECT_EQ(catalog.ErrorReport(), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
}

TEST(LevelCatalogTest, AFaultyLayoutIsReportedOnceAtItsOwnFileAndKeepsEveryLevelNamingItOut) {
    MemoryResources resources = WithLayouts();
    json broken = level_content_test::SoundLayout();
    broken["path"]["spacing"] = -1;
    resources.Put("layouts/broken.json", broken);
    json level = SoundLevel();
    level["layouts"] = {"broken", "default"};
    resources.Put("levels/a.json", level);
    resources.Put("levels/b.json", level);
    resources.Put("levels/index.json", json{{"levels", {"a", "b"}}});

    LevelCatalog catalog = LevelCatalog::Load(resources);

    ASSERT_EQ(catalog.errors.size(), 1u) << Describe(catalog.errors);
    EXPECT_EQ(catalog.errors[0].file, "content/layouts/broken.json");
    EXPECT_EQ(catalog.errors[0].path, "/path/spacing");
    EXPECT_TRUE(catalog.levels.empty());
}

// ---- The level index ----------------------------------------------------------------

struct BrokenIndex {
    const char* name;
    std::function<void(MemoryResources&)> arrange;
    const char* file;
    const char* path;
    const char* fragment;
};

void PrintTo(const BrokenIndex& c, std::ostream* out) { *out << c.name; }

class LevelCatalogBrokenIndexTest : public ::testing::TestWithParam<BrokenIndex> {};

TEST_P(LevelCatalogBrokenIndexTest, ReportsTheFault) {
    const BrokenIndex& c = GetParam();
    MemoryResources resources = WithLayouts();
    resources.Put("levels/one.json", SoundLevel());
    resources.Put("levels/index.json", json{{"levels", {"one"}}});
    c.arrange(resources);

    LevelCatalog catalog = LevelCatalog::Load(resources);

    EXPECT_FALSE(catalog.Ok());
    EXPECT_TRUE(HasFault(catalog, c.file, c.path, c.fragment))
        << "expected " << c.file << ": " << c.path << ": ..." << c.fragment << "... among" << Describe(catalog.errors);
}

const BrokenIndex kBrokenIndexes[] = {
    {"NoIndex", [](MemoryResources& r) { r.files.erase("levels/index.json"); }, "content/levels/index.json", "/",
     "cannot read the level index: missing"},
    {"MalformedIndex", [](MemoryResources& r) { r.files["levels/index.json"] = "{ \"levels\": [\"one\" }"; },
     "content/levels/index.json", "/", "malformed JSON: parse error at line 1"},
    {"LevelsMissing",
     [](MemoryResources& r) {
         r.Put("levels/index.json", json{{"level", {"one"}}});
     },
     "content/levels/index.json", "/levels", "missing"},
    {"NoLevel",
     [](MemoryResources& r) {
         r.Put("levels/index.json", json{{"levels", json::array()}});
     },
     "content/levels/index.json", "/levels", "no level"},
    {"ListedTwice",
     [](MemoryResources& r) {
         r.Put("levels/index.json", json{{"levels", {"one", "one"}}});
     },
     "content/levels/index.json", "/levels/1", "\"one\" is listed twice"},
    {"LevelFileMissing",
     [](MemoryResources& r) {
         r.Put("levels/index.json", json{{"levels", {"one", "two"}}});
     },
     "content/levels/index.json", "/levels/1", "cannot read level file content/levels/two.json: missing"},
    {"NameNotAString",
     [](MemoryResources& r) {
         r.Put("levels/index.json", json{{"levels", {"one", 2}}});
     },
     "content/levels/index.json", "/levels/1", "expected a level name"},
    {"MalformedLevel", [](MemoryResources& r) { r.files["levels/one.json"] = "{ \"moveCount\": 5,\n\n  oops }"; },
     "content/levels/one.json", "/", "line 3"},
};

INSTANTIATE_TEST_SUITE_P(LevelCatalogIndexFaults, LevelCatalogBrokenIndexTest, ::testing::ValuesIn(kBrokenIndexes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCatalogTest, LoadsTheIndexedLevelsInAuthoredOrder) {
    MemoryResources resources = WithLayouts();
    json first = SoundLevel();
    first["moveCount"] = 7;
    resources.Put("levels/zeta.json", first);
    resources.Put("levels/alpha.json", SoundLevel());
    resources.Put("levels/index.json", json{{"levels", {"zeta", "alpha"}}});

    LevelCatalog catalog = LevelCatalog::Load(resources);

    ASSERT_TRUE(catalog.Ok()) << Describe(catalog.errors);
    ASSERT_EQ(catalog.LevelInfos().size(), 2u);
    EXPECT_EQ(catalog.LevelInfos()[0]->name, "zeta");
    EXPECT_EQ(catalog.LevelInfos()[0]->moveCount, 7);
    EXPECT_EQ(catalog.LevelInfos()[1]->name, "alpha");
    ASSERT_NE(catalog.FindLevel("alpha"), nullptr);
    EXPECT_EQ(catalog.FindLevel("beta"), nullptr);
}

// ---- The shipped content ----------------------------------------------------------------

class LevelCatalogContentTest : public testing_support::EngineTest {};

TEST_F(LevelCatalogContentTest, EveryShippedLevelAndLayoutLoadsWithoutFault) {
    engine::IResources& resources = engine->Resources();
    std::optional<std::string> indexText = resources.LoadText(LevelCatalog::kIndexResource);
    ASSERT_TRUE(indexText.has_value()) << "content/levels/index.json is missing";
    const json index = json::parse(*indexText);

    LevelCatalog catalog = LevelCatalog::Load(resources);

    EXPECT_TRUE(catalog.Ok()) << Describe(catalog.errors);
    ASSERT_GE(index["levels"].size(), 1u);
    for (const auto& name : index["levels"]) {
        const auto* level = catalog.FindLevel(name.get<std::string>());
        ASSERT_NE(level, nullptr) << name;
        for (const std::string& layoutName : level->layouts) {
            EXPECT_NE(catalog.FindLayout(layoutName), nullptr) << name << " names " << layoutName;
        }
    }
}

// ---- The list of definitions -------------------------------------------------------------

class LevelInfoManagerTest : public testing_support::EngineTest {};

TEST_F(LevelInfoManagerTest, HandsOutDefinitionsByIndexAndRefusesOthers) {
    auto& manager = engine::SceneObject::Create("LevelInfoManager")->AddComponent<Veltrasko::LevelInfoManager>();
    MemoryResources resources = WithLayouts();
    manager.levelInfos = LevelCatalog::FromLevelJson(SoundLevel(), "only", resources).LevelInfos();

    EXPECT_EQ(manager.GetLevelInfo(0)->name, "only");
    for (int index : {-1, 1, 100}) {
        Log().Clear();
        EXPECT_EQ(manager.GetLevelInfo(index), nullptr) << index;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "No level definition at index " + std::to_string(index))) << index;
    }
}

}  // namespace
