#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LevelCatalogTestContent.h"
#include "engine/services/MemoryLog.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/content/LevelLayout.h"
#include "support/EngineTest.h"

namespace {

using level_content_test::ContentOnDisk;
using level_content_test::DiskResources;
using level_content_test::SoundLayout;
using level_content_test::SoundLevel;
using nlohmann::json;
using Veltrasko::ContentError;
using Veltrasko::LevelCatalog;

namespace fs = std::filesystem;

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += "\n  " + error.ToString();
    return text.empty() ? "\n  (no fault)" : text;
}

// Every "{folder}" in the text replaced by the content folder.
std::string InFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find("{folder}"); at != std::string::npos; at = text.find("{folder}", at + folder.size())) {
        text.replace(at, 8, folder);
    }
    return text;
}

std::string Repeated(const std::string& piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
}

json Points(size_t count) {
    json points = json::array();
    for (size_t i = 0; i < count; ++i) points.push_back({0.001 * static_cast<double>(i), 0, 0});
    return points;
}

// One damaged content folder and the fault it must give: the file (under the folder read), the
// JSON path and a part of the message.
struct Damage {
    const char* name;
    std::function<void(const ContentOnDisk&)> damage;
    const char* file;  // relative to the folder read
    std::string path;
    const char* fragment;           // "{folder}" stands for the folder read
    bool needsPermissions = false;  // permissions do not stop root
    const char* contentDir = "";    // read this folder, relative to the content folder, instead
};

void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class LevelCatalogDamagedContentTest : public ::testing::TestWithParam<Damage> {};

TEST_P(LevelCatalogDamagedContentTest, NamesTheFileThePathAndWhy) {
    const Damage& c = GetParam();
    if (c.needsPermissions && geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ContentOnDisk content;
    c.damage(content);
    const fs::path folder = std::string(c.contentDir).empty() ? content.Folder() : content / c.contentDir;
    DiskResources resources(folder);

    const LevelCatalog catalog = LevelCatalog::Load(resources.Get());

    const std::string file = (folder / c.file).string();
    const std::string fragment = InFolder(c.fragment, folder.string());
    bool found = false;
    for (const ContentError& error : catalog.errors) {
        found =
            found || (error.file == file && error.path == c.path && error.message.find(fragment) != std::string::npos);
    }
    EXPECT_FALSE(catalog.Ok());
    EXPECT_TRUE(found) << "expected " << file << ": " << c.path << ": ..." << fragment << "... among"
                       << Describe(catalog.errors);
    for (const ContentError& error : catalog.errors) {
        EXPECT_EQ(error.file.rfind(folder.string(), 0), 0u) << "not named under the folder read: " << error.ToString();
    }
}

const Damage kDamages[] = {
    // ---- Files that cannot be read ----
    {"IndexMissing", [](const ContentOnDisk& c) { c.Remove("levels/index.json"); }, "levels/index.json", "/",
     "cannot read the level index: missing"},
    {"ContentFolderMissing", [](const ContentOnDisk&) {}, "levels/index.json", "/",
     "missing: the content folder {folder} does not exist", false, "nowhere"},
    {"ContentFolderIsAFile", [](const ContentOnDisk& c) { c.PutText("plain.txt", "text"); }, "levels/index.json", "/",
     "missing: the content folder {folder} is not a folder", false, "plain.txt"},
    {"LevelsFolderIsAFile",
     [](const ContentOnDisk& c) {
         c.Remove("levels");
         c.PutText("levels", "not a folder");
     },
     "levels/index.json", "/", "missing: a file stands where a folder on its way should be"},
    {"LevelMissing", [](const ContentOnDisk& c) { c.Remove("levels/two.json"); }, "levels/index.json", "/levels/1",
     "cannot read level file {folder}/levels/two.json: missing"},
    {"LevelUnreadable", [](const ContentOnDisk& c) { fs::permissions(c / "levels/two.json", fs::perms::none); },
     "levels/index.json", "/levels/1", "cannot read level file {folder}/levels/two.json: unreadable: permission denied",
     true},
    {"LevelIsAFolder",
     [](const ContentOnDisk& c) {
         c.Remove("levels/two.json");
         fs::create_directory(c / "levels/two.json");
     },
     "levels/index.json", "/levels/1", "{folder}/levels/two.json: a folder, not a file"},
    {"LevelSymlinkLoop",
     [](const ContentOnDisk& c) {
         c.Remove("levels/two.json");
         fs::create_symlink("two.json", c / "levels/two.json");
     },
     "levels/index.json", "/levels/1", "{folder}/levels/two.json: a symlink loop"},
    {"LevelSymlinkToNothing",
     [](const ContentOnDisk& c) {
         c.Remove("levels/two.json");
         fs::create_symlink("gone.json", c / "levels/two.json");
     },
     "levels/index.json", "/levels/1", "{folder}/levels/two.json: missing: a symlink to nothing"},
    {"LevelIsAFifo",
     [](const ContentOnDisk& c) {
         c.Remove("levels/two.json");
         ASSERT_EQ(mkfifo((c / "levels/two.json").c_str(), 0644), 0);
     },
     "levels/index.json", "/levels/1", "{folder}/levels/two.json: not a regular file (a FIFO)"},
    {"LevelTooLarge",
     [](const ContentOnDisk& c) { c.PutText("levels/two.json", std::string(2 * 1024 * 1024, ' ') + "{}"); },
     "levels/index.json", "/levels/1", "{folder}/levels/two.json: too large: 2097154 bytes, at most 1048576"},
    {"LayoutMissing", [](const ContentOnDisk& c) { c.Remove("layouts/tutorial.json"); }, "levels/two.json",
     "/layouts/0", "unknown layout \"tutorial\": cannot read {folder}/layouts/tutorial.json: missing"},
    {"LayoutIsAFolder",
     [](const ContentOnDisk& c) {
         c.Remove("layouts/tutorial.json");
         fs::create_directory(c / "layouts/tutorial.json");
     },
     "levels/two.json", "/layouts/0", "cannot read {folder}/layouts/tutorial.json: a folder, not a file"},
    {"LayoutSymlinkLoop",
     [](const ContentOnDisk& c) {
         c.Remove("layouts/tutorial.json");
         fs::create_symlink("loop-b.json", c / "layouts/tutorial.json");
         fs::create_symlink("tutorial.json", c / "layouts/loop-b.json");
     },
     "levels/two.json", "/layouts/0", "cannot read {folder}/layouts/tutorial.json: a symlink loop"},

    // ---- Names that would leave the content folder ----
    {"LevelNameLeavesTheFolder",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {"../x"}}});
     },
     "levels/index.json", "/levels/0", "\"../x\" is not a safe file name: it would reach outside its folder"},
    {"LevelNameAbsolute",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {"/etc/passwd"}}});
     },
     "levels/index.json", "/levels/0", "\"/etc/passwd\" is not a safe file name: it would reach outside its folder"},
    {"LevelNameInASubfolder",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {"a/b"}}});
     },
     "levels/index.json", "/levels/0", "\"a/b\" is not a safe file name"},
    {"LevelNameWithASpace",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {"level 1"}}});
     },
     "levels/index.json", "/levels/0", "\"level 1\" is not a safe file name: only letters, digits, '_' and '-'"},
    {"LevelNameWithAControlCharacter",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {"one\ntwo"}}});
     },
     "levels/index.json", "/levels/0", "\"one\\x0Atwo\" is not a safe file name"},
    {"LevelNameEmpty",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {""}}});
     },
     "levels/index.json", "/levels/0", "an empty name names no file"},
    {"LevelNameTooLong",
     [](const ContentOnDisk& c) {
         c.Put("levels/index.json", {{"levels", {std::string(65, 'a')}}});
     },
     "levels/index.json", "/levels/0", "too long for a file name: 65 characters, at most 64"},
    {"LayoutNameLeavesTheFolder",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["layouts"][1] = "../levels/one";
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/layouts/1", "\"../levels/one\" is not a safe file name: it would reach outside its folder"},

    // ---- Text that does not parse ----
    {"TruncatedLevel", [](const ContentOnDisk& c) { c.PutText("levels/one.json", SoundLevel().dump(2).substr(0, 80)); },
     "levels/one.json", "/", "malformed JSON: parse error at line"},
    {"EmptyLevel", [](const ContentOnDisk& c) { c.PutText("levels/one.json", ""); }, "levels/one.json", "/",
     "malformed JSON: parse error at line 1, column 1"},
    {"BudgetBeyondDouble",
     [](const ContentOnDisk& c) {
         c.PutText("levels/one.json", "{\n  \"moveCount\": 1e309,\n  \"levelInfoData\": []\n}");
     },
     "levels/one.json", "/moveCount", "number beyond the range of a double at line 2, column 16"},
    {"IndexEntryBeyondDouble",
     [](const ContentOnDisk& c) { c.PutText("levels/index.json", R"({"levels": ["one", -1e400]})"); },
     "levels/index.json", "/levels/1", "number overflow parsing '-1e400'"},
    {"SpacingBeyondDouble",
     [](const ContentOnDisk& c) {
         std::string text = SoundLayout().dump();
         const std::string spacing = "\"spacing\":1.0";
         ASSERT_NE(text.find(spacing), std::string::npos);
         text.replace(text.find(spacing), spacing.size(), "\"spacing\":1e309");
         c.PutText("layouts/default.json", text);
     },
     "layouts/default.json", "/path/spacing", "number beyond the range of a double"},
    {"NestedTenThousandDeep",
     [](const ContentOnDisk& c) { c.PutText("levels/one.json", Repeated("[", 10000) + Repeated("]", 10000)); },
     "levels/one.json", Repeated("/0", 64), "nested deeper than 64 lists and objects (at line 1, column 65)"},
    {"NestedDeepInAMember",
     [](const ContentOnDisk& c) {
         c.PutText("levels/one.json", "{\"moveCount\": 5, \"levelInfoData\": " + Repeated("[", 5000) + "}");
     },
     "levels/one.json", "/levelInfoData" + Repeated("/0", 63), "nested deeper than 64 lists and objects"},

    // ---- Values out of range ----
    {"BudgetZero",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["moveCount"] = 0;
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/moveCount", "a move budget must be at least 1, found 0"},
    {"SpacingBeyondFloat",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["spacing"] = 1e39;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/spacing", "number out of range: 1e+39 is beyond what a float holds"},
    {"DropRadiusBeyondFloat",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["dropRadius"] = -1e39;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/dropRadius", "number out of range: -1e+39"},
    {"SpawnPointBeyondFloat",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["spawnPoints"][1][2] = 1e39;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/spawnPoints/1/2", "coordinate out of range: 1e+39, at most 10000 from the origin"},
    {"CameraFieldOfViewBeyondFloat",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["camera"]["fieldOfView"] = 1e39;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/camera/fieldOfView", "number out of range"},

    // ---- Paths without slots ----
    {"PathOfOnePoint",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["points"] = {{0, 0, 0}};
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/points", "a path needs at least 2 points, found 1"},
    {"PathOfEqualPoints",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["points"] = {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}};
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/points", "all points are the same: the path has no length"},
    {"SpacingZero",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["spacing"] = 0;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/spacing", "must be greater than 0, found 0"},
    {"SpacingNegative",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["spacing"] = -2;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/spacing", "must be greater than 0, found -2"},
    {"SpacingSoHugeOnlyTheHeadFits",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["spacing"] = 1e30;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/spacing",
     "a spacing of 1e+30 on a path 10 long leaves room for 1 slot, at least 2 are needed"},
    {"PathShorterThanTheDefaultSpacing",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"] = {{"points", {{0, 0, 4}, {0, 0, 4.5}}}};
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path", "a spacing of 1 on a path 0.5 long leaves room for 1 slot"},

    // ---- Runaway sizes ----
    {"SpacingSoSmallTheSlotsRunAway",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["spacing"] = 1e-6;
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/spacing", "a spacing of 1e-06 on a path 10 long makes more than 1000 slots"},
    {"PathTooLong",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["points"] = {{0, 0, -5000}, {0, 0, 5000}};
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/points", "the path is 1e+04 long, more than the limit of 1000"},
    {"PathAHundredMillionLong",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["points"] = {{0, 0, 0}, {0, 0, 1e8}};
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/points/1/2", "coordinate out of range: 1e+08"},
    {"TooManyPathPoints",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["path"]["points"] = Points(1001);
         c.Put("layouts/default.json", layout);
     },
     "layouts/default.json", "/path/points", "too many path points: 1001, at most 1000"},
    {"AHundredThousandSpawnPoints",
     [](const ContentOnDisk& c) {
         json layout = SoundLayout();
         layout["spawnPoints"] = json(std::vector<json>(100000, {0, 0, 0}));
         c.PutText("layouts/default.json", layout.dump());  // compact, within the size of a file
     },
     "layouts/default.json", "/spawnPoints", "too many spawn points: 100000, at most 32"},
    {"AHundredThousandStickmen",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["levelInfoData"][0]["stickmanData"]["stickmanColors"] = json(std::vector<std::string>(100000, "Red"));
         c.PutText("levels/one.json", level.dump());
     },
     "levels/one.json", "/levelInfoData/0/stickmanData/stickmanColors",
     "too many stickmen in the queue: 100000, at most 1000"},
    {"TooManyTargets",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["levelInfoData"][0]["stickmanData"]["targetColors"] = json(std::vector<std::string>(1001, "Grey"));
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/levelInfoData/0/stickmanData/targetColors", "too many targets: 1001, at most 1000"},
    {"TooManySubLevels",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level.erase("layouts");
         level["levelInfoData"] = json(std::vector<json>(101, SoundLevel()["levelInfoData"][0]));
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/levelInfoData", "too many sub-levels: 101, at most 100"},

    // ---- Wrong shapes, as before ----
    {"BadColour",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["levelInfoData"][1]["stickmanData"]["stickmanColors"][2] = "Grey";
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/levelInfoData/1/stickmanData/stickmanColors/2", "unknown colour \"Grey\""},
    {"WrongType",
     [](const ContentOnDisk& c) {
         json level = SoundLevel();
         level["moveCount"] = "five";
         c.Put("levels/one.json", level);
     },
     "levels/one.json", "/moveCount", "expected a whole number of moves, found a string"},
};

INSTANTIATE_TEST_SUITE_P(LevelCatalogDamagedContent, LevelCatalogDamagedContentTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every fault at once -------------------------------------------------------------------

TEST(LevelCatalogDamagedContentTest, ReportsEveryFaultOfEveryFileNotJustTheFirst) {
    ContentOnDisk content;
    content.Put("levels/index.json", {{"levels", {"one", "two", "three", "../four"}}});
    json one = SoundLevel();
    one["moveCount"] = 0;
    one["levelInfoData"][0]["stickmanData"]["stickmanColors"][0] = "Grey";
    content.Put("levels/one.json", one);
    json tutorial = level_content_test::SoundTutorialLayout();
    tutorial["path"]["spacing"] = 1e39;
    content.Put("layouts/tutorial.json", tutorial);
    DiskResources resources(content.Folder());

    const LevelCatalog catalog = LevelCatalog::Load(resources.Get());

    std::vector<std::string> lines;
    for (const ContentError& error : catalog.errors) lines.push_back(error.ToString());
    const std::string folder = content.Folder().string();
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            folder + "/levels/one.json: /moveCount: a move budget must be at least 1, found 0",
            folder + "/levels/one.json: /levelInfoData/0/stickmanData/stickmanColors/0: unknown colour \"Grey\"",
            folder + "/layouts/tutorial.json: /path/spacing: number out of range: 1e+39 is beyond what a "
                     "float holds (about 3.4e38)",
            folder + "/levels/index.json: /levels/2: cannot read level file " + folder + "/levels/three.json: missing",
            folder + "/levels/index.json: /levels/3: \"../four\" is not a safe file name: it would reach "
                     "outside its folder (a name is letters, digits, '_' and '-')",
        }));
    EXPECT_TRUE(catalog.levels.empty()) << "one has faults, two is played in a faulty layout";
}

// ---- The folder given to the engine ----------------------------------------------------------

class LevelCatalogContentDirTest : public testing_support::EngineTest {
protected:
    void ConfigureOptions(engine::EngineOptions& options) override { options.contentDir = content.Folder(); }
    ContentOnDisk content;
};

TEST_F(LevelCatalogContentDirTest, FaultsNameTheContentFolderTheEngineWasGiven) {
    ASSERT_TRUE(LevelCatalog::Load().Ok()) << "the sound folder loads";
    content.Remove("levels/two.json");

    const LevelCatalog catalog = LevelCatalog::Load();

    ASSERT_EQ(catalog.errors.size(), 1u) << Describe(catalog.errors);
    EXPECT_EQ(catalog.errors[0].ToString(), content.Shown("levels/index.json") +
                                                ": /levels/1: cannot read level file " +
                                                content.Shown("levels/two.json") + ": missing");
    EXPECT_EQ(catalog.levels.size(), 1u);
}

// ---- The shipped content passes every limit --------------------------------------------------

class LevelCatalogShippedLimitsTest : public testing_support::EngineTest {};

TEST_F(LevelCatalogShippedLimitsTest, ShippedLayoutsStayWellInsideTheLimits) {
    const LevelCatalog catalog = LevelCatalog::Load();
    ASSERT_TRUE(catalog.Ok()) << Describe(catalog.errors);
    ASSERT_FALSE(catalog.layouts.empty());
    for (const auto& [name, layout] : catalog.layouts) {
        const size_t slots = Veltrasko::LevelLayout::SlotCount(layout.path);
        EXPECT_GE(slots, 10u) << name;
        EXPECT_LE(slots * 10, Veltrasko::LevelLayout::kMaxSlots) << name;
        EXPECT_LE(layout.spawnPoints.size() * 10, Veltrasko::LevelLayout::kMaxSpawnPoints) << name;
    }
    for (const auto& level : catalog.levels) {
        EXPECT_GE(level.info->moveCount, LevelCatalog::kMinMoveCount) << level.info->name;
        for (const auto& data : level.info->levelInfoData) {
            EXPECT_LE(data.stickmanData.stickmanColors.size() * 10, LevelCatalog::kMaxQueueLength) << level.info->name;
        }
    }
}

}  // namespace
