#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtx/norm.hpp>

#include "../PuzzleTestScene.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::PuzzleTestScene;
using puzzle_test::SceneOptions;
using Veltrasko::LevelController;
using Veltrasko::StickmanColor;

class PathTest : public testing_support::EngineTest {
protected:
    // A new engine for the next case of a table.
    void Fresh() {
        engine.reset();
        SetUp();
    }
};

// Distances along the path of every slot, measured from slot 0 on a straight path along +Z.
std::vector<float> SlotDistances(const PuzzleTestScene& scene) {
    std::vector<float> distances;
    for (const auto& slot : scene.level->Slots()) distances.push_back(slot->GetTransform().Position().z);
    return distances;
}

TEST_F(PathTest, SplineIsSampledEveryUnitAndSlotsAreSpacedStrictlyBelowTheLength) {
    struct Case {
        const char* name;
        float length;
        float spacing;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"10.3 long, spacing 1", 10.3f, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"exactly 10, spacing 1: none at the end", 10.0f, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"6 long, spacing 2.5", 6.0f, 2.5f, {0, 2.5f, 5}},
        {"shorter than one spacing", 0.5f, 1.0f, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SceneOptions options;
        options.splinePoints = {{0, 0, 0}, {0, 0, c.length}};
        options.spacing = c.spacing;
        PuzzleTestScene scene(*engine, options);
        const std::vector<float> distances = SlotDistances(scene);
        ASSERT_EQ(distances.size(), c.expected.size());
        for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], c.expected[i], 1e-3f) << "slot " << i;
        EXPECT_TRUE(Logged(engine::LogLevel::Info, "totalPathLen : "));
    }
}

TEST_F(PathTest, SamplesAreOneUnitApartWithTheEndAddedOnce) {
    struct Case {
        float length;
        size_t samples;
    };
    // 10.3: d = 0..10 and the end; 10: d = 0..10, the end equals the last sample.
    for (const Case& c : {Case{10.3f, 12}, Case{10.0f, 11}}) {
        Fresh();
        SceneOptions options;
        options.splinePoints = {{0, 0, 0}, {0, 0, c.length}};
        PuzzleTestScene scene(*engine, options);
        EXPECT_EQ(scene.level->PathPoints().size(), c.samples) << c.length;
        EXPECT_NEAR(scene.level->PathPoints().back().z, c.length, 1e-4f);
    }
}

TEST_F(PathTest, CurvedSplineGivesSlotsOnTheCurveFacingAlongIt) {
    SceneOptions options;
    options.splinePoints = {{0, 0, 0}, {0, 0, 4}, {4, 0, 8}, {8, 0, 8}};
    PuzzleTestScene scene(*engine, options);
    const auto& samples = scene.level->PathPoints();
    const float chords = LevelController::CalculatePathLength(samples);
    EXPECT_LE(chords, scene.spline->CalculateLength() + 1e-4f);
    EXPECT_EQ(scene.level->Slots().size(), static_cast<size_t>(std::ceil(chords)));
    // Each slot lies on a sampled segment and faces along it.
    for (size_t i = 0; i < scene.level->Slots().size(); ++i) {
        const engine::Transform& slot = scene.level->Slots()[i]->GetTransform();
        const glm::vec3 expected = LevelController::GetPositionOnPath(samples, chords, static_cast<float>(i));
        EXPECT_LT(glm::distance(slot.Position(), expected), 1e-4f) << i;
        EXPECT_GT(glm::dot(slot.Forward(), glm::normalize(samples.back() - samples.front())), 0.0f) << i;
    }
}

TEST_F(PathTest, DistanceOnASamplePointBelongsToTheSegmentEndingThere) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 2}, {3, 0, 2}};
    struct Case {
        float distance;
        glm::vec3 position;
        glm::vec3 forward;
    };
    const std::vector<Case> cases = {
        {0.0f, {0, 0, 0}, {0, 0, 1}},    {1.0f, {0, 0, 1}, {0, 0, 1}},
        {2.0f, {0, 0, 2}, {0, 0, 1}},  // on the sample: the first segment's end and direction
        {3.5f, {1.5f, 0, 2}, {1, 0, 0}}, {5.0f, {3, 0, 2}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_LT(glm::distance(LevelController::GetPositionOnPath(points, 5.0f, c.distance), c.position), 1e-5f);
        const glm::quat rotation = LevelController::GetRotationOnPath(points, 5.0f, c.distance);
        EXPECT_LT(glm::distance(rotation * glm::vec3(0, 0, 1), c.forward), 1e-5f);
        EXPECT_LT(glm::distance(rotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1e-5f);
    }
    // Past the end: the last point, and no direction at all.
    EXPECT_EQ(LevelController::GetPositionOnPath(points, 5.0f, 9.0f), glm::vec3(3, 0, 2));
    const glm::quat beyond = LevelController::GetRotationOnPath(points, 5.0f, 9.0f);
    EXPECT_EQ(beyond, glm::quat(1, 0, 0, 0));
}

TEST_F(PathTest, PolylineLengthSumsItsChords) {
    EXPECT_EQ(LevelController::CalculatePathLength({}), 0.0f);
    EXPECT_EQ(LevelController::CalculatePathLength({{1, 2, 3}}), 0.0f);
    EXPECT_FLOAT_EQ(LevelController::CalculatePathLength({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7.0f);
}

// A path that cannot hold slots is refused with a warning: no division by zero, no endless
// loop, and a queue that cannot be placed is not left marked moving.
TEST_F(PathTest, DegeneratePathIsRefusedAndTheQueueIsNotLeftMoving) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> splinePoints;
        float spacing;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"length 0", {{1, 0, 1}, {1, 0, 1}}, 1.0f, "no length"},
        {"no points", {}, 1.0f, "no length"},
        {"spacing 0", {{0, 0, 0}, {0, 0, 5}}, 0.0f, "not positive"},
        {"negative spacing", {{0, 0, 0}, {0, 0, 5}}, -1.0f, "not positive"},
        {"NaN spacing", {{0, 0, 0}, {0, 0, 5}}, std::nanf(""), "not positive"},
        {"spacing too small to advance", {{0, 0, 0}, {0, 0, 5}}, 1e-9f, "too small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SceneOptions options;
        options.splinePoints = c.splinePoints;
        options.spacing = c.spacing;
        PuzzleTestScene scene(*engine, options);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.warning));
        if (std::string(c.warning) != "too small") {
            EXPECT_TRUE(scene.level->Slots().empty());
            scene.BuildQueue({StickmanColor::Red, StickmanColor::Blue});
            EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Stickman or path points are insufficient..."));
            EXPECT_FALSE(scene.level->AnyObjectIsMoving());
            EXPECT_TRUE(scene.RunUntilAtRest(10));
        }
    }
}

}  // namespace
