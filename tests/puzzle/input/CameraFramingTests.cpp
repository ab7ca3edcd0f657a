#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "puzzle/input/CameraFraming.h"

namespace {

using Veltrasko::CameraFraming;

// A camera high behind the field looking down at it, as the layouts place it.
glm::quat LookingDown() {
    const glm::vec3 forward = glm::normalize(glm::vec3(0, -15, 10.5f));
    return glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
}

// Where a point lands as fractions of the screen from its bottom-left corner.
glm::vec2 OnScreen(const glm::quat& rotation, const glm::vec3& camera, float fov, float aspect, const glm::vec3& p) {
    const glm::vec3 local = glm::inverse(rotation) * (p - camera);
    const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
    EXPECT_GT(local.z, 0.0f);
    return {(local.x / (local.z * halfHeight * aspect) + 1.0f) * 0.5f,
            (local.y / (local.z * halfHeight) + 1.0f) * 0.5f};
}

struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Extent Measure(const glm::quat& rotation, const glm::vec3& camera, float fov, float aspect,
               const std::vector<glm::vec3>& points) {
    Extent extent;
    for (const glm::vec3& p : points) {
        const glm::vec2 at = OnScreen(rotation, camera, fov, aspect, p);
        extent.left = std::min(extent.left, at.x);
        extent.right = std::max(extent.right, at.x);
        extent.bottom = std::min(extent.bottom, at.y);
        extent.top = std::max(extent.top, at.y);
    }
    return extent;
}

// A wide field (a path across the screen) and a deep one (a path running away from the camera).
const std::vector<glm::vec3> kWide = {{-6, 0, 0}, {6, 0, 0}, {-6, 0, 4}, {6, 0, 4}, {0, 2, 2}};
const std::vector<glm::vec3> kDeep = {{-1, 0, -6}, {1, 0, -6}, {-1, 0, 12}, {1, 0, 12}, {0, 2, 3}};

TEST(CameraFramingTest, ThePointsFillTheAreaAlongTheAxisThatDecidesAndAreCentredAlongTheOther) {
    struct Case {
        const char* what;
        const std::vector<glm::vec3>* points;
        float aspect;
        bool widthDecides;
    };
    const Case cases[] = {
        {"a wide field on a 9:21 phone", &kWide, 9.0f / 21.0f, true},
        {"a wide field on a 9:16 phone", &kWide, 9.0f / 16.0f, true},
        {"a deep field on a 3:4 tablet", &kDeep, 3.0f / 4.0f, false},
    };
    const CameraFraming::Area area{0.05f, 0.1f, 0.95f, 0.8f};
    const float fov = 60.0f;
    const glm::quat rotation = LookingDown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto camera = CameraFraming::Fit(rotation, fov, c.aspect, *c.points, area);
        ASSERT_TRUE(camera.has_value());
        const Extent extent = Measure(rotation, *camera, fov, c.aspect, *c.points);
        constexpr float kClose = 1e-3f;
        EXPECT_GE(extent.left, area.left - kClose);
        EXPECT_LE(extent.right, area.right + kClose);
        EXPECT_GE(extent.bottom, area.bottom - kClose);
        EXPECT_LE(extent.top, area.top + kClose);
        if (c.widthDecides) {
            EXPECT_NEAR(extent.left, area.left, kClose);
            EXPECT_NEAR(extent.right, area.right, kClose);
            EXPECT_NEAR(extent.bottom - area.bottom, area.top - extent.top, kClose);
            EXPECT_GT(area.top - extent.top, 0.01f);
        } else {
            EXPECT_NEAR(extent.bottom, area.bottom, kClose);
            EXPECT_NEAR(extent.top, area.top, kClose);
            EXPECT_NEAR(extent.left - area.left, area.right - extent.right, kClose);
            EXPECT_GT(extent.left - area.left, 0.01f);
        }
    }
}

TEST(CameraFramingTest, ATallerScreenMovesTheCameraBackAlongItsView) {
    const glm::quat rotation = LookingDown();
    const CameraFraming::Area area;
    const auto phone = CameraFraming::Fit(rotation, 60.0f, 9.0f / 16.0f, kWide, area);
    const auto tall = CameraFraming::Fit(rotation, 60.0f, 9.0f / 21.0f, kWide, area);
    ASSERT_TRUE(phone && tall);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::dot(*tall, forward), glm::dot(*phone, forward) - 0.5f);
}

TEST(CameraFramingTest, NothingToFrameOrNoRoomGivesNoPlace) {
    const glm::quat rotation = LookingDown();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, 0.5f, {}, {}));
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, 0.5f, kWide, {0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, 0.5f, kWide, {0.0f, 0.7f, 1.0f, 0.3f}));
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, 0.0f, kWide, {}));
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, nan, kWide, {}));
    EXPECT_FALSE(CameraFraming::Fit(rotation, 60.0f, 0.5f, {{0, 0, 0}, {nan, 0, 0}}, {}));
    // One point is framed from just in front of it, in the middle of the area.
    const auto single = CameraFraming::Fit(rotation, 60.0f, 0.5f, {{1, 0, 2}}, {0.2f, 0.2f, 0.6f, 0.6f});
    ASSERT_TRUE(single);
    const glm::vec2 at = OnScreen(rotation, *single, 60.0f, 0.5f, {1, 0, 2});
    EXPECT_NEAR(at.x, 0.4f, 1e-4f);
    EXPECT_NEAR(at.y, 0.4f, 1e-4f);
}

}  // namespace
