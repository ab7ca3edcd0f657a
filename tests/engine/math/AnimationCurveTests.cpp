#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Estimates the slope by a central difference. Both samples should lie within the keys' range:
// beyond an end the value is held constant, which would flatten the estimate. Near an end, callers
// therefore step inwards by h.
float Slope(const Curve& curve, float time, float h = 1e-3f) {
    return (curve.Evaluate(time + h) - curve.Evaluate(time - h)) / (2 * h);
}

TEST(Curve, EmptyCurveIsZeroEverywhere) {
    const Curve curve;
    for (float t : {-1.0f, 0.0f, 0.5f, 10.0f}) EXPECT_EQ(curve.Evaluate(t), 0.0f);
}

TEST(Curve, SingleKeyIsConstant) {
    Curve curve;
    // The fields are time, value, arriving slope and leaving slope. Neither slope may have an
    // effect while there is no second key to head for.
    curve.AddKey(CurveKey{2.0f, 7.5f, 3.0f, -3.0f});
    for (float t : {-5.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(curve.Evaluate(t), 7.5f);
}

TEST(Curve, PassesThroughEveryKey) {
    const Curve curve({{0.0f, 1.0f, 0.0f, 4.0f}, {0.3f, -2.0f, 1.0f, -1.0f}, {1.0f, 3.0f, 2.0f, 2.0f}, {2.5f, 0.5f}});
    for (const CurveKey& key : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << key.time;
}

TEST(Curve, ClampsToTheEndValuesOutsideTheKeys) {
    const Curve curve({{1.0f, 2.0f, 5.0f, 5.0f}, {3.0f, -4.0f, 5.0f, 5.0f}});
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(-1e6f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.5f), -4.0f);
    EXPECT_EQ(curve.Evaluate(1e6f), -4.0f);
    // NaN fails every ordered comparison, so it fits neither end nor any span; the rule is that it
    // yields the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

// If slopes were taken per span, the start would measure 1.5 / 4 = 0.375 instead of 1.5. With both
// slopes honoured, the cubic reaches 4 * (1.5 + 0.5) / 8 = 1 at the middle.
TEST(Curve, FollowsKeyTangentsOverLongSpans) {
    // A span of 4 time units: the tangents are slopes per unit of time, not per span.
    const Curve curve({{0.0f, 0.0f, 0.0f, 1.5f}, {4.0f, 0.0f, -0.5f, 0.0f}});
    EXPECT_NEAR(Slope(curve, 1e-3f), 1.5f, 1e-2f);
    EXPECT_NEAR(Slope(curve, 4.0f - 1e-3f), -0.5f, 1e-2f);
    // A rising start tangent with flat ends lifts the middle above both keys.
    EXPECT_GT(curve.Evaluate(2.0f), 0.0f);
}

TEST(Curve, ArrivingAgainstTheRiseOvershoots) {
    // Reaching 1 while heading down means the curve went above 1 first.
    const Curve curve({{0.0f, 0.0f}, {1.0f, 1.0f, -4.0f, 0.0f}});
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, curve.Evaluate(i / 100.0f));
    EXPECT_GT(highest, 1.3f);
}

TEST(Curve, LinearIsAStraightLine) {
    struct Case {
        float t0, v0, t1, v1;
    };
    // Covers a rise, a fall, end times given in reverse and a level line. In the reversed case f =
    // 0.1 means t = 0.9, where the value must be 4.8.
    const Case cases[] = {{0, 0, 1, 1}, {2, 10, 6, -2}, {1, 5, 0, 3}, {-3, 1, -1, 1}};
    for (const Case& c : cases) {
        const Curve curve = Curve::Linear(c.t0, c.v0, c.t1, c.v1);
        ASSERT_EQ(curve.Keys().size(), 2u);
        for (float f : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f}) {
            const float t = c.t0 + (c.t1 - c.t0) * f;
            EXPECT_NEAR(curve.Evaluate(t), c.v0 + (c.v1 - c.v0) * f, 1e-5f) << c.t0 << ".." << c.t1 << " at " << f;
        }
    }
}

// Equal times leave no span to divide by, so only the first value is kept and the second is
// dropped.
TEST(Curve, LinearOverNoTimeIsOneKey) {
    const Curve curve = Curve::Linear(1, 4, 1, 9);
    ASSERT_EQ(curve.Keys().size(), 1u);
    EXPECT_EQ(curve.Evaluate(1), 4.0f);
}

TEST(Curve, EaseInOutIsASmoothRiseFlatAtBothEnds) {
    const Curve curve = Curve::EaseInOut(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_NEAR(Slope(curve, 1.0f + 1e-3f), 0.0f, 1e-2f);
    EXPECT_NEAR(Slope(curve, 3.0f - 1e-3f), 0.0f, 1e-2f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 4.0f, 1e-5f);
    float previous = curve.Evaluate(1.0f);
    for (int i = 1; i <= 100; ++i) {
        const float t = 1.0f + 2.0f * i / 100.0f;
        const float value = curve.Evaluate(t);
        EXPECT_GE(value, previous) << t;
        // The fastest part is the middle, where the slope is 1.5 times the average.
        EXPECT_LE(Slope(curve, t, 1e-3f), 3.0f + 1e-2f) << t;
        previous = value;
    }
}

// The index is the key's place after sorting, at the moment of insertion. Adding -2 later shifts
// every other key up by one, so an index returned earlier no longer points at its key.
TEST(Curve, AddKeyKeepsKeysSortedAndReportsTheirIndex) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(5.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 2.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(9.0f, 4.0f), 3);
    EXPECT_EQ(curve.AddKey(-2.0f, 5.0f), 0);
    const float expected[] = {-2.0f, 1.0f, 3.0f, 5.0f, 9.0f};
    ASSERT_EQ(curve.Keys().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(curve.Keys()[i].time, expected[i]);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 3.0f);
}

// Refuses a time that is already taken, and a non-finite time, value or slope. A refusal returns
// -1 and must leave the curve untouched: the value at time 1 stays 1, not 99.
TEST(Curve, AddKeyRejectsUnusableKeys) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CurveKey rejected[] = {
        {1.0f, 99.0f}, {nan, 0.0f}, {inf, 0.0f}, {2.0f, nan}, {2.0f, 0.0f, inf, 0.0f}, {2.0f, 0.0f, 0.0f, nan},
    };
    for (const CurveKey& key : rejected) {
        // A fresh curve for each key keeps one wrongly accepted key from affecting the checks on
        // the next.
        Curve curve({{1.0f, 1.0f}, {3.0f, 2.0f}});
        EXPECT_EQ(curve.AddKey(key), -1) << key.time << " " << key.value;
        ASSERT_EQ(curve.Keys().size(), 2u);
        EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
        EXPECT_TRUE(std::isfinite(curve.Evaluate(2.0f)));
    }
}

}  // namespace
}  // namespace engine
