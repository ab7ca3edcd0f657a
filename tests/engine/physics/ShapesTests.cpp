#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "support/VectorExpectations.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

glm::quat Degrees(float angle, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(angle), glm::normalize(axis));
}

// ---- Signed distances written independently of the code under test ----------

float SphereDistance(const SphereShape& s, const glm::vec3& p) { return glm::length(p - s.center) - s.radius; }

// The point is taken into the box's own frame and mirrored into one octant, so q tells how far it
// lies beyond each pair of faces, negative meaning within. Outside, the length of the positive
// parts is the distance; inside, that term is zero and the component nearest zero gives the depth.
// With half extents (1, 0.5, 1.5), the local point (2, 0, 0) gives q = (1, -0.5, -1.5) and
// distance 1, while the centre gives -0.5.
float BoxDistance(const BoxShape& b, const glm::vec3& p) {
    const glm::vec3 q = glm::abs(glm::inverse(b.rotation) * (p - b.center)) - b.halfExtents;
    return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

float CapsuleDistance(const CapsuleShape& c, const glm::vec3& p) {
    const glm::vec3 ab = c.pointB - c.pointA;
    const float len2 = glm::dot(ab, ab);
    // t is the nearest point of the segment as a fraction, clamped so that points past an end
    // measure to that end. Equal end points make len2 zero and the division 0 / 0, so t = 0 treats
    // such a capsule as a sphere; "round capsule" takes this path.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - c.pointA, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (c.pointA + ab * t)) - c.radius;
}

struct ShapeUnderTest {
    std::string name;
    // A point inside the shape, used to aim rays and place samples. It need not be the exact
    // middle.
    glm::vec3 center;
    std::function<bool(const Ray&, RayHit&)> raycast;
    std::function<bool(const glm::vec3&, float)> overlaps;
    // Negative inside, zero on the surface, positive outside.
    std::function<float(const glm::vec3&)> distance;
};

template <class Shape>
ShapeUnderTest Wrap(std::string name, const Shape& shape, glm::vec3 center,
                    float (*distance)(const Shape&, const glm::vec3&)) {
    return {std::move(name), center, [shape](const Ray& r, RayHit& h) { return shape.CastRay(r, h); },
            [shape](const glm::vec3& c, float radius) { return shape.OverlapsSphere(c, radius); },
            [shape, distance](const glm::vec3& p) { return distance(shape, p); }};
}

std::vector<ShapeUnderTest> Shapes() {
    const glm::vec3 c(1.0f, -2.0f, 3.0f);
    return {
        Wrap("sphere", SphereShape{c, 1.3f}, c, SphereDistance),
        Wrap("box", BoxShape{c, glm::quat(1, 0, 0, 0), {1.0f, 0.5f, 1.5f}}, c, BoxDistance),
        Wrap("turned box", BoxShape{c, Degrees(35, {1, 2, -0.5f}), {1.4f, 0.3f, 0.8f}}, c, BoxDistance),
        Wrap("capsule", CapsuleShape{c + glm::vec3(-1, 0.5f, 0), c + glm::vec3(1, -0.5f, 0.3f), 0.6f}, c,
             CapsuleDistance),
        Wrap("round capsule", CapsuleShape{c, c, 0.9f}, c, CapsuleDistance),
    };
}

// Directions from the shape to the ray origins: the 26 neighbours of a cube.
std::vector<glm::vec3> Around() {
    std::vector<glm::vec3> dirs;
    // The zero vector is skipped because it cannot be normalised. Adding 0.1 * x to z tilts the
    // directions with a nonzero x, so (1, 0, 0) becomes (1, 0, 0.1) before normalising.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                if (x || y || z) dirs.push_back(glm::normalize(glm::vec3(x, y, z + 0.1f * x)));
    return dirs;
}

// First distance at which the ray is inside, by marching then bisecting; -1 when never.
float MarchedEntry(const ShapeUnderTest& shape, const Ray& ray, float length) {
    const int steps = 800;
    const float step = length / steps;
    // With a length of 12 the step is 0.015. A ray that clips the shape for less than one step can
    // be passed over and reported as -1, so a hit without a marched entry is not proof of an
    // error.
    for (int i = 1; i <= steps; ++i) {
        float hi = i * step;
        if (shape.distance(ray.GetPoint(hi)) > 0.0f) continue;
        float lo = hi - step;
        // Throughout the bisection lo stays outside and hi inside; 40 halvings of one step go
        // beyond float precision, so hi ends on the surface to within rounding.
        for (int k = 0; k < 40; ++k) {
            const float mid = 0.5f * (lo + hi);
            (shape.distance(ray.GetPoint(mid)) <= 0.0f ? hi : lo) = mid;
        }
        return hi;
    }
    return -1.0f;
}

// Every ray from outside: entering means the first inside point found by
// marching, on the surface, with an outward normal facing the ray.
TEST(Shapes, RayEntryAgreesWithMarchingTheSignedDistance) {
    const std::vector<float> offsets = {-1.2f, -0.45f, 0.0f, 0.3f, 1.1f};
    for (const ShapeUnderTest& shape : Shapes()) {
        int marchedHits = 0;
        for (const glm::vec3& from : Around()) {
            for (float ox : offsets)
                for (float oy : offsets)
                    for (float oz : offsets) {
                        const glm::vec3 origin = shape.center + from * 6.0f;
                        const Ray ray(origin, shape.center + glm::vec3(ox, oy, oz) - origin);
                        const std::string what = shape.name + " from " + std::to_string(from.x) + "," +
                                                 std::to_string(from.y) + "," + std::to_string(from.z) + " to " +
                                                 std::to_string(ox) + "," + std::to_string(oy) + "," +
                                                 std::to_string(oz);
                        RayHit hit;
                        const bool hits = shape.raycast(ray, hit);
                        const float marched = MarchedEntry(shape, ray, 12.0f);
                        if (marched >= 0.0f) {
                            ++marchedHits;
                            ASSERT_TRUE(hits) << what;
                            EXPECT_NEAR(hit.distance, marched, 2e-4f) << what;
                        }
                        if (!hits) continue;
                        ExpectNear(hit.point, ray.GetPoint(hit.distance), 1e-5f, what);
                        EXPECT_NEAR(shape.distance(hit.point), 0.0f, 2e-4f) << what;
                        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f) << what;
                        EXPECT_LE(glm::dot(hit.normal, ray.direction), 1e-4f) << what;
                        // Stepping out along a true outward normal of a convex shape gains exactly that distance.
                        EXPECT_NEAR(shape.distance(hit.point + hit.normal * 0.05f), 0.05f, 3e-4f) << what;
                    }
        }
        EXPECT_GT(marchedHits, 500) << shape.name << ": the rays should mostly be aimed at the shape";
    }
}

// Starting inside counts as a miss even though the ray later leaves through the surface. In the
// second check the line does cross the shape, but behind the origin, so crossings at negative
// distances must be rejected.
TEST(Shapes, RayFromInsideOrPointingAwayMisses) {
    for (const ShapeUnderTest& shape : Shapes()) {
        for (const glm::vec3& dir : Around()) {
            RayHit hit;
            EXPECT_FALSE(shape.raycast(Ray(shape.center, dir), hit)) << shape.name << " from its centre";
            EXPECT_FALSE(shape.raycast(Ray(shape.center + dir * 6.0f, dir), hit)) << shape.name << " heading away";
        }
    }
}

TEST(Shapes, SphereOverlapMatchesSignedDistance) {
    const std::vector<float> radii = {0.0f, 0.2f, 0.75f, 2.0f};
    for (const ShapeUnderTest& shape : Shapes()) {
        for (float x = -3.0f; x <= 3.0f; x += 0.37f)
            for (float y = -3.0f; y <= 3.0f; y += 0.41f)
                for (float z = -3.0f; z <= 3.0f; z += 0.43f)
                    for (float radius : radii) {
                        const glm::vec3 p = shape.center + glm::vec3(x, y, z);
                        // The spheres overlap when the centre is closer to the surface than the
                        // radius. For the 1.3 sphere and a point 2 from its centre the distance is
                        // 0.7: radius 0.75 gives -0.05, an overlap, and 0.2 gives 0.5, none.
                        // Radius 0 asks whether the point itself is inside.
                        const float gap = shape.distance(p) - radius;
                        if (std::abs(gap) < 1e-4f) continue;  // too close to call in floats
                        EXPECT_EQ(shape.overlaps(p, radius), gap < 0.0f)
                            << shape.name << " at " << x << "," << y << "," << z << " r " << radius;
                    }
    }
}

// Worked examples with the answer done by hand, including touching and flat shapes.
TEST(Shapes, HandWorkedRayCases) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        std::function<bool(const Ray&, RayHit&)> cast;
        Ray ray;
        bool hits;
        // For cases that miss, distance and normal are fillers and are not compared.
        float distance;
        glm::vec3 normal;
    };
    const SphereShape ball{{0, 0, 5}, 1.0f};
    const BoxShape cube{{0, 0, 5}, glm::quat(1, 0, 0, 0), {1, 1, 1}};
    // The turned cube's near face has normal (s, 0, -s) and lies 1 from the centre, so at x = 0.5
    // it is crossed at z = 5 - (1 - 0.5s) / s, about 4.086. Its edges reach 1 / s, about 1.414, so
    // a ray at x = 1.45 passes by.
    const BoxShape diamond{{0, 0, 5}, Degrees(45, {0, 1, 0}), {1, 1, 1}};
    // With no thickness the ray enters and leaves at the same distance; that must still count as a
    // hit, from either side.
    const BoxShape panel{{0, 0, 5}, glm::quat(1, 0, 0, 0), {2, 2, 0}};
    // The round end at x = 0.3 stands sqrt(0.25 - 0.09) = 0.4 above y = 1, so a ray coming down
    // from y = 4 travels 2.6.
    const CapsuleShape pill{{0, -1, 5}, {0, 1, 5}, 0.5f};
    auto cast = [](auto shape) { return [shape](const Ray& r, RayHit& h) { return shape.CastRay(r, h); }; };
    const Case cases[] = {
        {"ball head on", cast(ball), Ray({0, 0, 0}, {0, 0, 1}), true, 4.0f, {0, 0, -1}},
        {"ball off centre", cast(ball), Ray({0.6f, 0, 0}, {0, 0, 1}), true, 4.2f, {0.6f, 0, -0.8f}},
        {"ball long direction", cast(ball), Ray({0, 0, 0}, {0, 0, 25}), true, 4.0f, {0, 0, -1}},
        {"ball just wide", cast(ball), Ray({1.01f, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"ball behind", cast(ball), Ray({0, 0, 0}, {0, 0, -1}), false, 0, {}},
        {"ball from its surface inwards", cast(ball), Ray({0, 0, 4}, {0, 0, 1}), true, 0.0f, {0, 0, -1}},
        {"ball from its surface outwards", cast(ball), Ray({0, 0, 6}, {0, 0, 1}), false, 0, {}},
        {"cube head on", cast(cube), Ray({0.3f, -0.2f, 0}, {0, 0, 1}), true, 4.0f, {0, 0, -1}},
        {"cube from the side", cast(cube), Ray({-5, 0.5f, 5}, {1, 0, 0}), true, 4.0f, {-1, 0, 0}},
        {"cube skimming past", cast(cube), Ray({1.2f, 0, 0}, {0, 0, 1}), false, 0, {}},
        // Turned 45 degrees, the right-front face lies across the ray at x = 0.5.
        {"turned cube", cast(diamond), Ray({0.5f, 0, 0}, {0, 0, 1}), true, 5.0f - (1.0f - 0.5f * s) / s, {s, 0, -s}},
        {"turned cube corner misses", cast(diamond), Ray({1.45f, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"flat panel", cast(panel), Ray({1, 1, 0}, {0, 0, 1}), true, 5.0f, {0, 0, -1}},
        {"flat panel from behind", cast(panel), Ray({1, 1, 9}, {0, 0, -1}), true, 4.0f, {0, 0, 1}},
        {"pill side", cast(pill), Ray({-3, 0.5f, 5}, {1, 0, 0}), true, 2.5f, {-1, 0, 0}},
        {"pill end on", cast(pill), Ray({0, 4, 5}, {0, -1, 0}), true, 2.5f, {0, 1, 0}},
        {"pill round end", cast(pill), Ray({0.3f, 4, 5}, {0, -1, 0}), true, 3.0f - 0.4f, {0.6f, 0.8f, 0}},
        {"pill just wide", cast(pill), Ray({-3, 0, 5.51f}, {1, 0, 0}), false, 0, {}},
    };
    for (const Case& c : cases) {
        RayHit hit;
        ASSERT_EQ(c.cast(c.ray, hit), c.hits) << c.name;
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.name;
        ExpectNear(hit.normal, c.normal, 1e-5f, c.name);
        // The point is compared with the one at the expected distance, not at hit.distance, so it
        // is checked on its own.
        ExpectNear(hit.point, c.ray.GetPoint(c.distance), 1e-5f, c.name);
    }
}

TEST(Shapes, ZeroDirectionRayHitsNothing) {
    // Normalising a zero vector would give NaN, so the constructor has to leave the direction at
    // zero, which the next check pins.
    const Ray still({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(still.direction, glm::vec3(0.0f));
    RayHit hit;
    // The extra parentheses stop the preprocessor from splitting the braced values at their commas
    // into separate macro arguments.
    EXPECT_FALSE((BoxShape{{0, 0, 5}, glm::quat(1, 0, 0, 0), {1, 1, 1}}).CastRay(still, hit));
    EXPECT_FALSE((SphereShape{{0, 0, 5}, 1.0f}).CastRay(still, hit));
    EXPECT_FALSE((CapsuleShape{{0, 0, 5}, {0, 1, 5}, 1.0f}).CastRay(still, hit));
}

// A ray with an undefined or endless part has no place to start from or way to go: every
// shape refuses it, whether it came through the constructor or was written field by field.
TEST(Shapes, RayWithAnUndefinedOrEndlessPartHitsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Writes the fields after construction, so nothing the constructor does to its arguments can
    // affect these values. The refusal therefore has to come from CastRay itself.
    auto fields = [](glm::vec3 origin, glm::vec3 direction) {
        Ray ray;
        ray.origin = origin;
        ray.direction = direction;
        return ray;
    };
    struct BadRay {
        const char* name;
        Ray ray;
    };
    // Each would hit the shape at the origin's centre were its bad part a plain number.
    const BadRay rays[] = {
        {"NaN origin", Ray({nan, nan, nan}, {0, 0, 1})},
        {"one NaN coordinate", Ray({0, nan, -6}, {0, 0, 1})},
        {"NaN origin, fields", fields({nan, 0, -6}, {0, 0, 1})},
        {"infinite origin", Ray({0, 0, -inf}, {0, 0, 1})},
        {"NaN direction", Ray({0, 0, -6}, {0, nan, 1})},
        {"NaN direction, fields", fields({0, 0, -6}, {0, nan, 1})},
        {"infinite direction, fields", fields({0, 0, -6}, {0, 0, inf})},
    };
    for (const ShapeUnderTest& shape : Shapes()) {
        for (const BadRay& bad : rays) {
            RayHit hit;
            // A marker no cast would produce, to show that a refused ray does not write to the
            // hit.
            hit.distance = -7.0f;
            Ray moved = bad.ray;
            // Moving the ray to the shape keeps the bad part bad: NaN or infinity plus a finite
            // number stays NaN or infinite.
            moved.origin += shape.center;
            EXPECT_FALSE(shape.raycast(moved, hit)) << shape.name << ", " << bad.name;
            EXPECT_EQ(hit.distance, -7.0f) << shape.name << ", " << bad.name << ": a refused ray leaves the hit alone";
        }
        // The control case: without it, a shape out of the ray's path would pass all the refusals
        // above.
        RayHit hit;
        EXPECT_TRUE(shape.raycast(Ray(shape.center + glm::vec3(0, 0, -6), {0, 0, 1}), hit))
            << shape.name << ": the same ray with plain numbers hits";
    }
}

}  // namespace
}  // namespace engine
