#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {

class World;

// A perspective camera; picking, dragging and the renderer all read its maths
// here, so they agree to the pixel.
//
// Conventions:
//  - Screen: pixels over the whole screen, Engine::ScreenWidth() x ScreenHeight();
//    origin at the bottom-left corner, x right, y up, so (0, 0) is that corner
//    and (width, height) the top-right one. Pixel centres are at half-pixels.
//  - Camera space (ViewMatrix): left-handed; x is the transform's Right(), y its
//    Up(), z its Forward() into the screen. The transform's scale is ignored.
//  - Clip space (ProjectionMatrix): w is the camera-space z; after the divide,
//    x and y run -1..1 left to right and bottom to top, and depth -1 at the
//    near plane to +1 at the far plane.
//  - Depth in screen points is the distance along the camera's forward axis
//    in world units (camera-space z), not the distance from the camera.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, in degrees; used clamped to 0.01..179.99
    float nearClipPlane = 0.3f;    // world units ahead of the camera
    float farClipPlane = 1000.0f;  // beyond the near plane, or it is pushed just past it
    bool isMainCamera = true;      // a candidate for Main()
    float depth = 0.0f;            // draw order: lower depths draw first
    Color backgroundColor = Color::Black();

    Camera();

    // ---- Finding cameras (current engine; active and enabled only) --------
    // The first camera marked main, else the first camera, else null;
    // "first" is in creation order.
    static Camera* Main();
    // Every camera, in creation order.
    static std::vector<Camera*> AllCameras();

    // ---- Matrices ------------------------------------------------------------
    // Screen width over height.
    float Aspect() const;
    // World to camera space.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space.
    glm::mat4 ProjectionMatrix() const;
    // ProjectionMatrix() * ViewMatrix().
    glm::mat4 ViewProjection() const;

    // ---- Screen and world ----------------------------------------------------
    // From the camera's position through the screen point (its z is ignored).
    Ray RayThroughScreen(const glm::vec3& screenPoint) const;
    // x and y in pixels, z the depth. Points behind the camera get a negative
    // z (and mirrored x, y); points in the camera's own plane land far off screen.
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // The world point under the screen point at depth z; the exact inverse of
    // WorldToScreen.
    glm::vec3 ScreenToWorld(const glm::vec3& screenPointWithDepth) const;

    // The camera's world-to-screen maths taken once, for drawing many points in a row (a
    // figure, a ring on the ground) without asking the camera again for each. It is a copy:
    // good until the camera moves or turns, or its field of view or the screen changes.
    struct ScreenProjector {
        glm::vec3 position{0.0f};
        glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float halfHeight = 1.0f;  // tan(fov / 2)
        float aspect = 1.0f;
        glm::vec2 screenSize{1.0f};

        // The same as Camera::WorldToScreen, to the bit.
        glm::vec3 WorldToScreen(const glm::vec3& world) const;
        // False when a sphere lies wholly out of sight: behind the camera, or past an edge of
        // the screen by more than `marginPixels`. True is no promise that a pixel of it shows
        // (a sphere near a corner of the screen, or around the camera, passes).
        bool CanSee(const glm::vec3& center, float radius, float marginPixels = 0.0f) const;
    };
    ScreenProjector Projector() const;

    // ---- Registration ----------------------------------------------------------
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    // Increases with every camera made, for a stable "first".
    uint64_t CreationOrder() const { return creationOrder; }

    // Half the view's height at one unit of depth: tan(fov / 2).
    float HalfHeightAtUnitDepth() const;

private:
    // What every projection needs, worked out again only when the camera's world
    // rotation, field of view or the screen changed since the last call.
    struct Projection {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        glm::vec2 screenSize{1.0f};
        float halfHeight = 0.0f;
        float aspect = 1.0f;
        bool valid = false;
    };
    const Projection& CurrentProjection() const;
    glm::vec2 ScreenSize() const;

    mutable Projection projection;
    uint64_t creationOrder;
    const World* registeredWith = nullptr;
};

}  // namespace engine
