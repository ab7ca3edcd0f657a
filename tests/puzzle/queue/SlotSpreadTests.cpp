#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "puzzle/queue/SlotSpread.h"

namespace {

using Veltrasko::SlotSpread;

// A polyline through `corners`, sampled every `step` as the queue samples its spline.
std::vector<glm::vec3> Sampled(const std::vector<glm::vec3>& corners, float step = 0.5f) {
    std::vector<glm::vec3> points{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i) {
        const float length = glm::distance(corners[i - 1], corners[i]);
        const int pieces = static_cast<int>(std::ceil(length / step));
        for (int p = 1; p <= pieces; ++p) points.push_back(glm::mix(corners[i - 1], corners[i], float(p) / pieces));
    }
    return points;
}

glm::vec3 At(const std::vector<glm::vec3>& polyline, float distance) {
    for (size_t i = 1; i < polyline.size(); ++i) {
        const float length = glm::distance(polyline[i - 1], polyline[i]);
        if (distance <= length) return glm::mix(polyline[i - 1], polyline[i], distance / length);
        distance -= length;
    }
    return polyline.back();
}

// A layout's camera: high behind the field, looking down at it.
const SlotSpread::View kLayoutView{{0, 15, -8}, {0, 0, 2.5f}};

TEST(SlotSpreadTest, SeenLengthIsWholeAcrossTheLineOfSightAndShrinksIntoIt) {
    const glm::vec3 below{0, 0, 2.5f};  // the point the camera looks at
    EXPECT_NEAR(SlotSpread::SeenLength(kLayoutView, below, {1, 0, 0}), 1.0f, 1e-3f);
    const glm::vec3 towardEye = glm::normalize(kLayoutView.eye - below);
    EXPECT_NEAR(SlotSpread::SeenLength(kLayoutView, below, towardEye), 0.0f, 1e-3f);
    // Along the ground into the screen: foreshortened by the sine of the angle it is seen at.
    const float pitch = std::atan2(15.0f, 10.5f);
    EXPECT_NEAR(SlotSpread::SeenLength(kLayoutView, below, {0, 0, 1}), std::sin(pitch), 1e-3f);
    EXPECT_EQ(SlotSpread::SeenLength(kLayoutView, {0, 20, -20}, {1, 0, 0}), 0.0f);  // behind the eye
}

TEST(SlotSpreadTest, SlotsKeepTheirNumberAndStandEquallyFarApartAsSeen) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> corners;
    };
    const Case cases[] = {
        {"across the screen", {{-5, 0, 2.5f}, {5, 0, 2.5f}}},
        {"into the screen", {{0, 0, -2}, {0, 0, 9}}},
        {"a hairpin bend", {{-3.5f, 0, 7}, {3.5f, 0, 7}, {3.5f, 0, 3.5f}, {-3.5f, 0, 3.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<glm::vec3> polyline = Sampled(c.corners);
        const std::vector<float> distances = SlotSpread::Distances(polyline, 1.0f, 9, kLayoutView);
        ASSERT_EQ(distances.size(), 9u);
        EXPECT_FLOAT_EQ(distances.front(), 0.0f);
        // Each gap between neighbours, measured as seen in small steps, is one and the same.
        std::vector<float> seen;
        for (size_t k = 1; k < distances.size(); ++k) {
            float gap = 0.0f;
            const int steps = 200;
            const float from = distances[k - 1], span = distances[k] - distances[k - 1];
            ASSERT_GT(span, 0.0f);
            for (int s = 0; s < steps; ++s) {
                const glm::vec3 a = At(polyline, from + span * s / steps);
                const glm::vec3 b = At(polyline, from + span * (s + 1) / steps);
                if (glm::distance(a, b) <= 0.0f) continue;
                gap += glm::distance(a, b) * SlotSpread::SeenLength(kLayoutView, 0.5f * (a + b), glm::normalize(b - a));
            }
            seen.push_back(gap);
        }
        for (float gap : seen) EXPECT_NEAR(gap, seen.front(), 0.02f * seen.front());
    }
}

TEST(SlotSpreadTest, ABendIntoTheScreenGetsWiderWorldGapsThanTheStraightAcross) {
    const std::vector<glm::vec3> polyline = Sampled({{-4, 0, 2}, {0, 0, 2}, {0, 0, 6}});
    const std::vector<float> distances = SlotSpread::Distances(polyline, 1.0f, 8, kLayoutView);
    ASSERT_EQ(distances.size(), 8u);
    EXPECT_LT(distances[1] - distances[0], 1.05f);
    EXPECT_GT(distances[7] - distances[6], 1.15f * (distances[1] - distances[0]));
}

TEST(SlotSpreadTest, NothingToSpreadGivesNoSlotAndAPathOutOfSightKeepsTheWorldSpacing) {
    const std::vector<glm::vec3> line = Sampled({{0, 0, 0}, {0, 0, 5}});
    EXPECT_TRUE(SlotSpread::Distances({{0, 0, 0}}, 1.0f, 3, kLayoutView).empty());
    EXPECT_TRUE(SlotSpread::Distances(line, 1.0f, 0, kLayoutView).empty());
    EXPECT_TRUE(SlotSpread::Distances(line, 0.0f, 3, kLayoutView).empty());
    EXPECT_TRUE(SlotSpread::Distances(line, std::nanf(""), 3, kLayoutView).empty());
    const SlotSpread::View behind{{0, 0, 50}, {0, 0, 100}};
    EXPECT_EQ(SlotSpread::Distances(line, 1.5f, 3, behind), (std::vector<float>{0.0f, 1.5f, 3.0f}));
}

}  // namespace
