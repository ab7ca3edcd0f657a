#include "engine/math/CatmullRom.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorExpectations.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

using testing_support::IsFinite;

// The outer points shape the curve but are not visited: t from 0 to 1 covers just the stretch
// between the middle two.
TEST(CatmullRomSegment, RunsFromTheSecondToTheThirdPoint) {
    const glm::vec3 p0(-1, 3, 0), p1(0, 0, 1), p2(4, 1, -2), p3(5, 5, 5);
    ExpectNear(CatmullRom::Evaluate(p0, p1, p2, p3, 0.0f), p1, 1e-6f);
    ExpectNear(CatmullRom::Evaluate(p0, p1, p2, p3, 1.0f), p2, 1e-5f);
}

TEST(CatmullRomSegment, LeavesEachPointTowardsItsOuterNeighbours) {
    // The velocity at p1 is half of p2 - p0, and at p2 half of p3 - p1.
    const glm::vec3 p0(-1, 3, 0), p1(0, 0, 1), p2(4, 1, -2), p3(5, 5, 5);
    const float h = 1e-3f;
    // One-sided differences, because t stops at 0 and 1. For these points the expected velocities
    // are (2.5, -1, -1) at the start and (2.5, 2.5, 2) at the end; the wide tolerance allows for
    // the curve bending within h.
    const glm::vec3 startVelocity = (CatmullRom::Evaluate(p0, p1, p2, p3, h) - p1) / h;
    const glm::vec3 endVelocity = (p2 - CatmullRom::Evaluate(p0, p1, p2, p3, 1.0f - h)) / h;
    ExpectNear(startVelocity, 0.5f * (p2 - p0), 2e-2f);
    ExpectNear(endVelocity, 0.5f * (p3 - p1), 2e-2f);
}

// With even spacing the velocity equals step at both ends, so the higher powers of t cancel and
// position is linear: t = 0.25 gives (0.25, 0.5, -0.25).
TEST(CatmullRomSegment, EvenlySpacedPointsOnALineGiveUniformMotion) {
    const glm::vec3 step(1, 2, -1);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
        ExpectNear(CatmullRom::Evaluate(-step, glm::vec3(0), step, 2.0f * step, t), t * step, 1e-5f);
    }
}

// These paths have no length, so a distance cannot be turned into a fraction by dividing by the
// total. An empty path answers with the origin, the others with their single location, and t
// outside the range changes nothing.
TEST(CatmullRomPath, DegeneratePaths) {
    struct Case {
        std::vector<glm::vec3> points;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{}, glm::vec3(0)},
        {{glm::vec3(3, -1, 2)}, glm::vec3(3, -1, 2)},
        {{glm::vec3(1, 1, 1), glm::vec3(1, 1, 1), glm::vec3(1, 1, 1)}, glm::vec3(1, 1, 1)},
    };
    for (const Case& c : cases) {
        const CatmullRomPath path(c.points, 10);
        EXPECT_EQ(path.Length(), 0.0f);
        for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) {
            const glm::vec3 p = path.PointAt(t);
            EXPECT_TRUE(IsFinite(p));
            EXPECT_EQ(p, c.expected) << c.points.size() << " points at " << t;
        }
    }
}

TEST(CatmullRomPath, StraightPathIsTravelledAtConstantSpeed) {
    // Two waypoints make a straight segment whose raw parameter speeds up and slows
    // down; travel along it must still be proportional to t.
    const glm::vec3 a(1, 2, 3), b(11, 2, -7);
    const CatmullRomPath path({a, b}, 16);
    EXPECT_NEAR(path.Length(), glm::distance(a, b), 1e-4f);
    // At t = 0.3 the point must be (4, 2, 0), three tenths of the way along.
    for (float t : {0.1f, 0.3f, 0.5f, 0.77f}) ExpectNear(path.PointAt(t), glm::mix(a, b, t), 1e-4f);
}

TEST(CatmullRomPath, PassesExactlyThroughEveryWaypoint) {
    // The repeated waypoint gives a segment whose ends coincide, which must neither break the path
    // nor make the fractions run backwards.
    const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {-2, 6, 1}, {5, -1, 2}, {6, 0, 0}};
    const CatmullRomPath path(waypoints, 20);
    // The ends are compared exactly, while inner waypoints get a small tolerance because they are
    // reached through a computed fraction.
    EXPECT_EQ(path.PointAt(0.0f), waypoints.front());
    EXPECT_EQ(path.PointAt(1.0f), waypoints.back());
    // Starting below zero lets the first waypoint's fraction of 0 pass. The comparison also allows
    // equal neighbours, as repeated waypoints may have no distance between them.
    float previous = -1.0f;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const std::optional<float> fraction = path.WaypointFraction(i);
        ASSERT_TRUE(fraction.has_value());
        EXPECT_GE(*fraction, previous);
        previous = *fraction;
        ExpectNear(path.PointAt(*fraction), waypoints[i], 1e-4f);
    }
    EXPECT_EQ(path.WaypointFraction(0), 0.0f);
    EXPECT_EQ(path.WaypointFraction(waypoints.size() - 1), 1.0f);
    // An index past the last waypoint gives an empty result, so callers have to test it before
    // using the fraction.
    EXPECT_EQ(path.WaypointFraction(waypoints.size()), std::nullopt);
}

TEST(CatmullRomPath, ResolutionSetsHowFinelyTheCurveIsFollowed) {
    const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // One step per segment is the bare polyline through the waypoints.
    const float straight = CatmullRomPath(waypoints, 1).Length();
    EXPECT_NEAR(straight, 20.0f, 1e-5f);
    // Resolutions below one are raised to one, so they give the same polyline of 10 + 10 = 20.
    EXPECT_EQ(CatmullRomPath(waypoints, 0).Length(), straight);
    EXPECT_EQ(CatmullRomPath(waypoints, -3).Resolution(), 1);
    // Finer sampling follows the bulging curve further, and settles on its true length.
    const float coarse = CatmullRomPath(waypoints, 4).Length();
    const float fine = CatmullRomPath(waypoints, 64).Length();
    const float finer = CatmullRomPath(waypoints, 256).Length();
    EXPECT_GT(coarse, straight);
    EXPECT_GT(fine, coarse);
    // Going from 64 to 256 steps may change the length by at most a thousandth, which shows the
    // sampled length converging rather than growing without end.
    EXPECT_NEAR(finer, fine, fine * 1e-3f);
}

TEST(CatmullRomPath, EqualStepsInTCoverEqualLengths) {
    const CatmullRomPath path({{0, 0, 0}, {4, 0, 0}, {8, 3, 0}, {10, 7, 2}}, 200);
    const int steps = 50;
    // Well below the sampling step, chords and arcs agree, so each chord is Length / steps.
    for (int i = 0; i < steps; ++i) {
        const float chord =
            glm::distance(path.PointAt(static_cast<float>(i) / steps), path.PointAt(static_cast<float>(i + 1) / steps));
        EXPECT_NEAR(chord, path.Length() / steps, path.Length() / steps * 0.02f) << i;
    }
}

// Values below 0 and NaN give the first waypoint and values above 1 the last, compared exactly.
// NaN needs its own rule because it passes no range comparison.
TEST(CatmullRomPath, ClampsT) {
    const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}};
    const CatmullRomPath path(waypoints, 8);
    EXPECT_EQ(path.PointAt(-0.5f), waypoints.front());
    EXPECT_EQ(path.PointAt(std::numeric_limits<float>::quiet_NaN()), waypoints.front());
    EXPECT_EQ(path.PointAt(7.0f), waypoints.back());
    EXPECT_EQ(path.Points(), waypoints);
}

}  // namespace
}  // namespace engine
