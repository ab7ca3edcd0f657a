#include "engine/math/Spline.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorExpectations.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

using testing_support::IsFinite;

// Points lie in the XZ plane and stop one step short of the start: a count of 4 gives 0, 90, 180
// and 270 degrees. The closing arc is left to the spline.
std::vector<glm::vec3> Circle(int count, float radius, const glm::vec3& centre = glm::vec3(0)) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        points.push_back(centre + radius * glm::vec3(std::cos(angle), 0.0, std::sin(angle)));
    }
    return points;
}

// Length measured from outside: a fine polyline through evaluated positions.
double MeasuredLength(const Spline& spline, int steps) {
    double length = 0.0;
    for (int i = 0; i < steps; ++i) {
        // Chords cut corners, so the sum approaches the curve's length from below as steps grows.
        length += glm::distance(spline.EvaluatePosition(static_cast<double>(i) / steps),
                                spline.EvaluatePosition(static_cast<double>(i + 1) / steps));
    }
    return length;
}

// Unevenly spaced and bent in all three axes. The last point differs from the first, so closing
// the curve adds a real segment.
const std::vector<glm::vec3> Wiggle = {{0, 0, 0}, {4, 1, 0}, {5, 5, 2}, {1, 7, 2}, {-3, 4, -1}, {-2, 0, 0}};

TEST(Spline, StraightLineIsItsDistanceAndProportional) {
    struct Case {
        std::vector<glm::vec3> points;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}},
        {{{1, 2, 3}, {-4, 6, 0}}},
        // Uneven spacing on one line must not run back on itself.
        {{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}},
        {{{0, 0, 0}, {0, 7, 0}, {0, 7.5f, 0}, {0, 20, 0}}},
    };
    for (const Case& c : cases) {
        const Spline spline(c.points);
        const glm::vec3 a = c.points.front();
        const glm::vec3 b = c.points.back();
        EXPECT_NEAR(spline.Length(), glm::distance(a, b), 1e-4 * glm::distance(a, b));
        for (double t : {0.0, 0.1, 0.3, 0.5, 0.65, 1.0}) {
            // t is a share of the distance, not of the point count: for x = 0, 1, 10 the middle
            // point is at t = 0.1, and t = 0.5 gives x = 5.
            ExpectNear(spline.EvaluatePosition(t), glm::mix(a, b, static_cast<float>(t)), 1e-4f);
            ExpectNear(spline.EvaluateTangent(t), glm::normalize(b - a), 1e-5f);
        }
    }
}

TEST(Spline, ClosedCircleHasTheCircumference) {
    const float radius = 5.0f;
    const glm::vec3 centre(2, -1, 3);
    // Between its 64 points the curve need not follow the true circle exactly, so the checks below
    // allow 0.1 percent on the length and 0.001 on the radius of 5.
    const Spline spline(Circle(64, radius, centre), true);
    const double circumference = 2.0 * std::numbers::pi * radius;
    EXPECT_NEAR(spline.Length(), circumference, circumference * 1e-3);
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        const glm::vec3 p = spline.EvaluatePosition(t);
        EXPECT_NEAR(glm::distance(p, centre), radius, 1e-3f) << t;
        // Travel goes round the circle, not towards or away from its centre.
        EXPECT_NEAR(glm::dot(spline.EvaluateTangent(t), glm::normalize(p - centre)), 0.0f, 1e-3f) << t;
        EXPECT_NEAR(glm::length(spline.EvaluateTangent(t)), 1.0f, 1e-5f);
    }
    // The loop closes without a seam.
    ExpectNear(spline.EvaluatePosition(1.0), spline.EvaluatePosition(0.0), 1e-6f);
    // Equal tangents matter as well as equal positions: a loop whose ends were shaped like those
    // of an open curve could meet in a corner.
    ExpectNear(spline.EvaluateTangent(1.0), spline.EvaluateTangent(0.0), 1e-5f);
}

TEST(Spline, LengthAgreesWithAFinePolylineOfItsPositions) {
    for (bool closed : {false, true}) {
        const Spline spline(Wiggle, closed);
        // The two lengths reach the same curve by different routes, so a reported length that left
        // out the closing segment while the positions cover it would show here.
        EXPECT_NEAR(MeasuredLength(spline, 20000), spline.Length(), spline.Length() * 1e-5) << closed;
    }
}

TEST(Spline, EqualStepsInTCoverEqualLengths) {
    const Spline spline(Wiggle);
    const int steps = 400;
    const double expected = spline.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        const double chord = glm::distance(spline.EvaluatePosition(static_cast<double>(i) / steps),
                                           spline.EvaluatePosition(static_cast<double>(i + 1) / steps));
        // A chord is slightly shorter than its arc, hence the 0.1 percent allowance. Giving each
        // segment an equal share of t would fail, as the segments differ in length.
        EXPECT_NEAR(chord, expected, expected * 1e-3) << i;
    }
}

TEST(Spline, PassesThroughItsControlPoints) {
    for (bool closed : {false, true}) {
        const Spline spline(Wiggle, closed);
        // Below any valid fraction, so that the first point's 0 still counts as a rise. It starts
        // afresh for each spline.
        double previous = -1.0;
        for (std::size_t i = 0; i < Wiggle.size(); ++i) {
            const std::optional<double> fraction = spline.ControlPointFraction(i);
            // Stops the test before an empty optional is dereferenced.
            ASSERT_TRUE(fraction.has_value());
            EXPECT_GT(*fraction, previous);
            previous = *fraction;
            ExpectNear(spline.EvaluatePosition(*fraction), Wiggle[i], 1e-4f);
        }
        // One past the last index has no fraction, even on a closed curve where it might be
        // thought to wrap to the first point.
        EXPECT_EQ(spline.ControlPointFraction(Wiggle.size()), std::nullopt);
    }
    // Compared exactly: an open curve ends on its last point, a closed one where it began.
    EXPECT_EQ(Spline(Wiggle).EvaluatePosition(1.0), Wiggle.back());
    EXPECT_EQ(Spline(Wiggle, true).EvaluatePosition(1.0), Wiggle.front());
}

TEST(Spline, DegenerateInputsHaveNoLength) {
    struct Case {
        std::vector<glm::vec3> points;
        bool closed;
        glm::vec3 expected;
    };
    const glm::vec3 p(1.5f, -2, 4);
    const Case cases[] = {
        {{}, false, glm::vec3(0)}, {{}, true, glm::vec3(0)}, {{p}, false, p}, {{p}, true, p},
        {{p, p}, false, p},        {{p, p, p, p}, true, p},
    };
    for (const Case& c : cases) {
        const Spline spline(c.points, c.closed);
        EXPECT_EQ(spline.Length(), 0.0) << c.points.size();
        for (double t : {-1.0, 0.0, 0.5, 1.0, 3.0}) {
            EXPECT_EQ(spline.EvaluatePosition(t), c.expected) << c.points.size() << " at " << t;
            EXPECT_EQ(spline.EvaluateTangent(t), glm::vec3(0)) << c.points.size() << " at " << t;
        }
    }
}

TEST(Spline, RepeatedPointsDoNotChangeTheCurve) {
    const Spline plain(Wiggle);
    std::vector<glm::vec3> doubled;
    // Wiggle[k] lands at indices 2k and 2k + 1, which is why the last check pairs 2 with 3.
    for (const glm::vec3& p : Wiggle) doubled.insert(doubled.end(), {p, p});
    const Spline repeated(doubled);
    EXPECT_NEAR(repeated.Length(), plain.Length(), 1e-9);
    for (double t : {0.0, 0.2, 0.45, 0.8, 1.0}) {
        const glm::vec3 position = repeated.EvaluatePosition(t);
        const glm::vec3 tangent = repeated.EvaluateTangent(t);
        // A zero-length span invites division by zero, so finiteness is checked in its own right.
        EXPECT_TRUE(IsFinite(position) && IsFinite(tangent)) << t;
        ExpectNear(position, plain.EvaluatePosition(t), 1e-5f);
        ExpectNear(tangent, plain.EvaluateTangent(t), 1e-5f);
    }
    EXPECT_EQ(repeated.ControlPointFraction(2), repeated.ControlPointFraction(3));
}

TEST(Spline, ClosedLoopMayRepeatItsFirstPointAtTheEnd) {
    std::vector<glm::vec3> points = Circle(8, 2.0f);
    const Spline loop(points, true);
    points.push_back(points.front());
    const Spline repeated(points, true);
    EXPECT_NEAR(repeated.Length(), loop.Length(), 1e-9);
    // Index 8 repeats index 0, so it reports the start of the loop, 0, and not 1.
    EXPECT_EQ(repeated.ControlPointFraction(points.size() - 1), 0.0);
}

TEST(Spline, ClampsT) {
    const Spline spline(Wiggle);
    EXPECT_EQ(spline.EvaluatePosition(-0.25), spline.EvaluatePosition(0.0));
    // NaN is treated as the start of the curve.
    EXPECT_EQ(spline.EvaluatePosition(std::numeric_limits<double>::quiet_NaN()), spline.EvaluatePosition(0.0));
    EXPECT_EQ(spline.EvaluatePosition(1.75), spline.EvaluatePosition(1.0));
    EXPECT_EQ(spline.EvaluateTangent(-3.0), spline.EvaluateTangent(0.0));
    EXPECT_EQ(spline.EvaluateTangent(9.0), spline.EvaluateTangent(1.0));
    EXPECT_EQ(spline.EvaluatePosition(0.0), Wiggle.front());
}

TEST(Spline, ChangingPointsOrClosingRebuildsTheCurve) {
    Spline spline;
    EXPECT_EQ(spline.Length(), 0.0);
    EXPECT_TRUE(spline.SetPoints({{0, 0, 0}, {3, 0, 0}}));
    EXPECT_NEAR(spline.Length(), 3.0, 1e-9);
    // A second call replaces the points; appending them would give a length other than 8.
    EXPECT_TRUE(spline.SetPoints({{0, 0, 0}, {0, 0, 8}}));
    EXPECT_NEAR(spline.Length(), 8.0, 1e-9);
    ExpectNear(spline.EvaluatePosition(0.5), glm::vec3(0, 0, 4), 1e-5f);

    spline.SetPoints(Circle(16, 1.0f));
    // Taken before closing, while the curve through 16 points has 15 arcs.
    const double open = spline.Length();
    spline.SetClosed(true);
    EXPECT_TRUE(spline.IsClosed());
    // Closing adds the sixteenth arc, about a sixteenth of the circle.
    EXPECT_NEAR(spline.Length() - open, 2.0 * std::numbers::pi / 16, 1e-2);
}

TEST(Spline, NonFinitePointsAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Spline spline;
    // False reports the dropped point, yet the list keeps its three entries, so indices still
    // match the caller's. The curve runs from x = 0 to x = 6; index 1 has no place on it and index
    // 2 is its end.
    EXPECT_FALSE(spline.SetPoints({{0, 0, 0}, {nan, 1, 1}, {6, 0, 0}}));
    EXPECT_EQ(spline.Points().size(), 3u);
    EXPECT_NEAR(spline.Length(), 6.0, 1e-9);
    EXPECT_EQ(spline.ControlPointFraction(1), std::nullopt);
    EXPECT_EQ(spline.ControlPointFraction(2), 1.0);
}

}  // namespace
}  // namespace engine
