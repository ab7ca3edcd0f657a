#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace Veltrasko {

// A world point as the main camera sees it.
struct ProjectedPoint {
    glm::vec2 screen{0.0f};      // pixels, origin bottom-left
    float distance = 0.0f;       // depth in front of the camera, world units
    float pixelsPerUnit = 0.0f;  // how many pixels one world unit spans at that depth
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
    // points; empty when any point is behind the camera.
    static std::vector<glm::vec2> GroundEllipse(const glm::vec3& center, float radius, int segments = 20,
                                                float squash = 1.0f);
};

}  // namespace Veltrasko
