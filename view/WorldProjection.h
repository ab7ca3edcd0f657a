#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"

namespace Veltrasko {

// A world point as the main camera sees it.
struct ProjectedPoint {
    glm::vec2 screen{0.0f};      // pixels, origin bottom-left
    float distance = 0.0f;       // depth in front of the camera, world units
    float pixelsPerUnit = 0.0f;  // how many pixels one world unit spans at that depth
};

// One camera's projection taken once, for a view that projects many points in one drawing:
// the same points, to the bit, as WorldProjection's helpers, without asking the camera for
// each. A copy: good until the camera or the screen changes, so make one per drawing.
class FrameProjection {
public:
    explicit FrameProjection(const engine::Camera& camera);

    // Null for a point behind the camera.
    std::optional<ProjectedPoint> Project(const glm::vec3& world) const;
    // False when a sphere lies wholly behind the camera or past an edge of the screen by more
    // than `marginPixels`: nothing inside it can show.
    bool CanSee(const glm::vec3& center, float radius, float marginPixels) const {
        return projector.CanSee(center, radius, marginPixels);
    }
    // The ring of WorldProjection::GroundEllipse through this projection, into `points`
    // (cleared first): empty when a point is behind the camera, but never culled off screen.
    void GroundEllipse(const glm::vec3& center, float radius, int segments, float squash,
                       std::vector<glm::vec2>& points) const;
    const glm::vec3& CameraPosition() const { return projector.position; }

private:
    engine::Camera::ScreenProjector projector;
    float focalLength = 1.0f;
};

// Perspective helpers shared by the world views, all through Camera::Main().
class WorldProjection {
public:
    // ---- Points ----------------------------------------------------------------
    // Null without a main camera or for a point behind it.
    static std::optional<ProjectedPoint> Project(const glm::vec3& world);
    // The same through a given camera.
    static std::optional<ProjectedPoint> Project(const engine::Camera& camera, const glm::vec3& world);
    // Pixels per world unit at one unit of depth: half the screen height over tan(fov / 2).
    static float FocalLength(const engine::Camera& camera);

    // ---- Draw order ------------------------------------------------------------
    // The 3D band, 100..800: nearer points get higher depths so they draw on top.
    static float WorldDepth(float distance);
    // The world band above everything 3D: nearer still on top, 900..999.
    static float OverlayDepth(float distance);

    // ---- Shapes on the ground --------------------------------------------------
    // A horizontal circle of `radius` around `center`, as a screen polygon of `segments`
    // points; empty when any point is behind the camera, and empty too when the ring, widened
    // by kRingReach world units and kRingMarginPixels, lies wholly off screen: a ring filled,
    // or stroked up to twice kRingReach wide, would show no pixel.
    static std::vector<glm::vec2> GroundEllipse(const glm::vec3& center, float radius, int segments = 20,
                                                float squash = 1.0f);
    static constexpr float kRingReach = 0.1f;
    static constexpr float kRingMarginPixels = 4.0f;
};

}  // namespace Veltrasko
