#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../PuzzleTestScene.h"
#include "LevelCatalogTestContent.h"
#include "puzzle/content/LevelLayout.h"
#include "support/EngineTest.h"

namespace {

using level_content_test::SoundLayout;
using nlohmann::json;
using Veltrasko::ContentError;
using Veltrasko::LevelLayout;
using Veltrasko::LevelLayoutResult;

const std::string kFile = "content/layouts/test.json";

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += "\n  " + error.ToString();
    return text.empty() ? "\n  (no fault)" : text;
}

// ---- One broken layout, one fault at its place -------------------------------------

struct BrokenLayout {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string path;
    const char* fragment;
};

void PrintTo(const BrokenLayout& c, std::ostream* out) { *out << c.name; }

class LevelLayoutBrokenTest : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(LevelLayoutBrokenTest, ReportsTheFaultWithFileAndPath) {
    const BrokenLayout& c = GetParam();
    json document = SoundLayout();
    c.breakIt(document);

    LevelLayoutResult result = LevelLayout::FromJson(document, "test", kFile);

    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.layout.has_value()) << "a faulty layout is not handed out";
    bool found = false;
    for (const auto& error : result.errors) {
        EXPECT_EQ(error.file, kFile);
        if (error.path == c.path && error.message.find(c.fragment) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "expected " << c.path << ": ..." << c.fragment << "... among" << Describe(result.errors);
}

const BrokenLayout kBrokenLayouts[] = {
    {"NotAnObject", [](json& d) { d = json::array(); }, "/", "expected an object, found a list"},
    {"UnknownMember", [](json& d) { d["spwanPoints"] = json::array(); }, "/spwanPoints", "unknown member"},
    {"PathMissing", [](json& d) { d.erase("path"); }, "/path", "missing"},
    {"PathOfOnePoint",
     [](json& d) {
         d["path"]["points"] = {{0, 0, 0}};
     },
     "/path/points", "at least 2 points"},
    {"PathWithoutLength",
     [](json& d) {
         d["path"]["points"] = {{1, 0, 1}, {1, 0, 1}};
     },
     "/path/points", "no length"},
    {"PathPointsNotAList", [](json& d) { d["path"]["points"] = "straight"; }, "/path/points",
     "expected a list of [x, y, z], found a string"},
    {"PathPointOfTwoNumbers",
     [](json& d) {
         d["path"]["points"][1] = {0, 10};
     },
     "/path/points/1", "expected [x, y, z]"},
    {"SpacingZero", [](json& d) { d["path"]["spacing"] = 0; }, "/path/spacing", "greater than 0"},
    {"SpacingNegative", [](json& d) { d["path"]["spacing"] = -1.5; }, "/path/spacing", "greater than 0, found -1.5"},
    {"SpacingNotANumber", [](json& d) { d["path"]["spacing"] = "1"; }, "/path/spacing", "expected a number"},
    {"NoSpawnPoint", [](json& d) { d["spawnPoints"] = json::array(); }, "/spawnPoints", "no spawn point"},
    {"SpawnPointsMissing", [](json& d) { d.erase("spawnPoints"); }, "/spawnPoints", "missing"},
    {"TutorialWithTwoSpawnPoints",
     [](json& d) {
         d["tutorial"] = true;
         d["spawnPoints"].erase(2);
     },
     "/spawnPoints", "at least 3 spawn points, found 2"},
    {"SpawnPointWithinDropRadius",
     [](json& d) {
         d["spawnPoints"][1] = {0.5, 0, 5};
     },
     "/spawnPoints/1", "not farther than the drop radius"},
    {"SpawnPointNearAWiderRadius", [](json& d) { d["dropRadius"] = 3.5; }, "/spawnPoints/0", "drop radius 3.5"},
    {"SpawnPointNotAPoint", [](json& d) { d["spawnPoints"][0] = "left"; }, "/spawnPoints/0", "expected [x, y, z]"},
    {"CameraMissing", [](json& d) { d.erase("camera"); }, "/camera", "missing"},
    {"CameraLookAtMissing", [](json& d) { d["camera"].erase("lookAt"); }, "/camera/lookAt", "missing"},
    {"CameraLooksAtItself", [](json& d) { d["camera"]["lookAt"] = d["camera"]["position"]; }, "/camera/lookAt",
     "its own position"},
    {"FieldOfViewTooWide", [](json& d) { d["camera"]["fieldOfView"] = 200; }, "/camera/fieldOfView",
     "between 0 and 180"},
    {"DragSurfaceNegative",
     [](json& d) {
         d["dragSurface"]["size"] = {10, -1, 14};
     },
     "/dragSurface/size", "negative"},
    {"DragSurfaceFlatInDepth",
     [](json& d) {
         d["dragSurface"]["size"] = {10, 0.1, 0};
     },
     "/dragSurface/size", "width (x) and a depth (z)"},
    {"DropRadiusZero", [](json& d) { d["dropRadius"] = 0; }, "/dropRadius", "greater than 0"},
    {"TutorialNotABool", [](json& d) { d["tutorial"] = "yes"; }, "/tutorial", "expected true or false, found a string"},
    {"NestedTenThousandDeep", [](json& d) { d["camera"]["position"] = level_content_test::Nested(10000); },
     "/camera/position" + level_content_test::NestedPath(62), "nested deeper than 64 lists and objects"},
    {"SpacingNotFinite", [](json& d) { d["path"]["spacing"] = std::numeric_limits<double>::infinity(); },
     "/path/spacing", "expected a finite number"},
    {"SpacingBeyondAFloat", [](json& d) { d["path"]["spacing"] = 1e39; }, "/path/spacing",
     "number out of range: 1e+39 is beyond what a float holds"},
    {"SpacingLongerThanThePath", [](json& d) { d["path"]["spacing"] = 10; }, "/path/spacing",
     "a spacing of 10 on a path 10 long leaves room for 1 slot, at least 2 are needed"},
    {"SpacingTooSmall", [](json& d) { d["path"]["spacing"] = 0.001; }, "/path/spacing", "makes more than 1000 slots"},
    {"CoordinateBeyondAFloat", [](json& d) { d["path"]["points"][1][2] = -1e39; }, "/path/points/1/2",
     "coordinate out of range: -1e+39"},
    {"PathTooLong",
     [](json& d) {
         d["path"]["points"] = {{0, 0, -600}, {0, 0, 0}, {0, 0, 600}};
     },
     "/path/points", "the path is 1200 long, more than the limit of 1000"},
    {"TooManySpawnPoints",
     [](json& d) {
         d["spawnPoints"] = std::vector<std::vector<int>>(33, {3, 0, 5});
     },
     "/spawnPoints", "too many spawn points: 33, at most 32"},
};

INSTANTIATE_TEST_SUITE_P(LevelLayoutFaults, LevelLayoutBrokenTest, ::testing::ValuesIn(kBrokenLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sound layouts and whole files -----------------------------------------------------

TEST(LevelLayoutTest, ReadsEveryFieldOfASoundLayout) {
    LevelLayoutResult result = LevelLayout::FromJson(SoundLayout(), "test", kFile);

    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    const LevelLayout& layout = *result.layout;
    EXPECT_EQ(layout.name, "test");
    EXPECT_EQ(layout.path.points, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_FLOAT_EQ(layout.path.spacing, 1.0f);
    EXPECT_EQ(layout.spawnPoints, (std::vector<glm::vec3>{{3, 0, 2}, {3, 0, 5}, {3, 0, 8}}));
    EXPECT_EQ(layout.camera.position, glm::vec3(0, 12, -6));
    EXPECT_EQ(layout.camera.lookAt, glm::vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(layout.camera.fieldOfView, 60.0f);
    EXPECT_EQ(layout.dragSurface.center, glm::vec3(1, 0, 5));
    EXPECT_EQ(layout.dragSurface.size, glm::vec3(10, 0.1f, 14));
    EXPECT_FLOAT_EQ(layout.dropRadius, 1.0f);
    EXPECT_FALSE(layout.tutorial);
}

TEST(LevelLayoutTest, OptionalMembersTakeTheirDefaults) {
    json document = SoundLayout();
    document["path"].erase("spacing");
    document.erase("dropRadius");
    document.erase("tutorial");
    document["camera"].erase("fieldOfView");
    document["path"]["points"] = {{0, 0, 0}, {0, 0, 4}};
    document["spawnPoints"] = {{2.5, 0, 2}};

    LevelLayoutResult result = LevelLayout::FromJson(document, "test", kFile);

    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    EXPECT_FLOAT_EQ(result.layout->path.spacing, 1.0f);
    EXPECT_FLOAT_EQ(result.layout->dropRadius, 1.0f);
    EXPECT_FALSE(result.layout->tutorial);
    EXPECT_FLOAT_EQ(result.layout->camera.fieldOfView, 60.0f);
}

TEST(LevelLayoutTest, ReportsEveryFaultNotJustTheFirst) {
    json document = SoundLayout();
    document["path"]["spacing"] = 0;
    document["spawnPoints"][2] = "right";
    document.erase("camera");

    LevelLayoutResult result = LevelLayout::FromJson(document, "test", kFile);

    std::vector<std::string> paths;
    for (const auto& error : result.errors) paths.push_back(error.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/path/spacing", "/spawnPoints/2", "/camera"}))
        << Describe(result.errors);
}

TEST(LevelLayoutTest, MalformedJsonIsOneFaultWithTheParsersPosition) {
    LevelLayoutResult result = LevelLayout::FromText("{ \"path\": {\n  \"points\": [[0, 0, 0],, ] } }", "test", kFile);

    ASSERT_EQ(result.errors.size(), 1u) << Describe(result.errors);
    EXPECT_EQ(result.errors[0].path, "/");
    EXPECT_NE(result.errors[0].message.find("malformed JSON"), std::string::npos) << result.errors[0].message;
    EXPECT_NE(result.errors[0].message.find("line 2"), std::string::npos) << result.errors[0].message;
    EXPECT_EQ(result.errors[0].message.find("json.exception"), std::string::npos) << result.errors[0].message;
}

TEST(LevelLayoutTest, LoadsByNameThroughTheResourcesAndNamesAMissingFile) {
    level_content_test::MemoryResources resources = level_content_test::WithLayouts();

    LevelLayoutResult found = LevelLayout::Load("tutorial", resources);
    LevelLayoutResult missing = LevelLayout::Load("nowhere", resources);

    ASSERT_TRUE(found.Ok()) << Describe(found.errors);
    EXPECT_EQ(found.layout->name, "tutorial");
    EXPECT_TRUE(found.layout->tutorial);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].ToString(), "content/layouts/nowhere.json: /: cannot read the layout file: missing");
}

// ---- Slots as the queue makes them ---------------------------------------------------------

// The check counts slots to refuse a path without room for a queue; it must count what the
// queue will really make, curve sampling and float steps included.
class LevelLayoutSlotsTest : public testing_support::EngineTest {};

TEST_F(LevelLayoutSlotsTest, SlotCountIsWhatTheQueueMakes) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        float spacing;
    };
    const std::vector<Case> cases = {
        {"straight 10.3", {{0, 0, 0}, {0, 0, 10.3f}}, 1.0f},
        {"exactly 10", {{0, 0, 0}, {0, 0, 10}}, 1.0f},
        {"spacing 2.5 on 6", {{0, 0, 0}, {0, 0, 6}}, 2.5f},
        {"spacing as long as the path", {{0, 0, 0}, {0, 0, 4}}, 4.0f},
        {"shorter than one step", {{0, 0, 0}, {0, 0, 0.5f}}, 1.0f},
        {"the shipped default's bends",
         {{-3.5f, 0, 7}, {3.5f, 0, 7}, {3.5f, 0, 3.5f}, {-3.5f, 0, 3.5f}, {-3.5f, 0, 0}, {3.5f, 0, 0}},
         1.0f},
        {"fine spacing on a curve", {{0, 0, 0}, {2, 0, 3}, {5, 0, 1}}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        puzzle_test::SceneOptions options;
        options.splinePoints = c.points;
        options.spacing = c.spacing;
        puzzle_test::PuzzleTestScene scene(*engine, options);
        LevelLayout::Path path;
        path.points = c.points;
        path.spacing = c.spacing;

        EXPECT_EQ(LevelLayout::SlotCount(path), scene.Snapshot().slots.size());
    }
}

TEST(LevelLayoutTest, SlotCountStopsPastItsLimitAndRefusesNothingToCount) {
    LevelLayout::Path path;
    path.points = {{0, 0, 0}, {0, 0, 10}};
    path.spacing = 1e-6f;
    EXPECT_EQ(LevelLayout::SlotCount(path, 50), 51u);
    path.spacing = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(LevelLayout::SlotCount(path), 0u);
    path.spacing = 1.0f;
    path.points = {{0, 0, 0}, {0, 0, 1e7f}};
    EXPECT_EQ(LevelLayout::SlotCount(path), LevelLayout::kMaxSlots + 1) << "too long to be sampled";
    path.points = {{1, 0, 1}};
    EXPECT_EQ(LevelLayout::SlotCount(path), 0u);
}

TEST(LevelLayoutTest, DistancesToAPathOfAnyLengthStayBoundedAndFinite) {
    LevelLayout::Path path;
    path.points = {{0, 0, 0}, {0, 0, 1e8f}};
    const std::vector<float> distances = LevelLayout::DistancesToPath(path, {{3, 0, 5e7f}, {0, 0, -4}});
    ASSERT_EQ(distances.size(), 2u);
    // Sampled no finer than the longest path content may hold, but still along the whole curve.
    EXPECT_NEAR(distances[0], 3.0f, 1.0f);
    EXPECT_NEAR(distances[1], 4.0f, 1e-3f);
}

// ---- Distance to the path ----------------------------------------------------------------

TEST(LevelLayoutTest, DistanceToPolylineIsTheNearestPointOfAnySegment) {
    const std::vector<glm::vec3> bend{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    struct Case {
        glm::vec3 point;
        float distance;
    } cases[] = {
        {{0, 0, 2}, 0.0f},   // on the first segment
        {{1, 0, 2}, 1.0f},   // beside the first segment
        {{2, 0, 5}, 1.0f},   // beside the second segment
        {{0, 0, -3}, 3.0f},  // before the start: to the first point
        {{7, 0, 8}, 5.0f},   // past the end: to the last point
        {{2, 0, 2}, 2.0f},   // inside the bend: equally near both
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelLayout::DistanceToPolyline(c.point, bend), c.distance, 1e-5f)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

}  // namespace
