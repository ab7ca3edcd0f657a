#include "engine/render/Camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraRegistry.h"

namespace engine {

namespace {

// Shared by all engines; the atomic increment gives each camera its own number even when several
// threads create them.
std::atomic<uint64_t> nextCreationOrder{0};

// The tangent of half the angle is 0 at 0 degrees and grows without bound towards 180, and the
// maths below divides by it.
constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.99f;
// With a near plane of 0 the m[3][2] term would vanish and every depth would come out as 1.
constexpr float kMinNear = 1e-5f;
// Nearer than this to the camera's plane a point has no usable screen position.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera::Camera() : creationOrder(nextCreationOrder.fetch_add(1)) {}

// ---- Finding cameras ---------------------------------------------------------

Camera* Camera::Main() { return CameraRegistry::Main(World::Current()); }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = CameraRegistry::Cameras(World::Current());
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->IsActiveAndEnabled(); }),
                  cameras.end());
    return cameras;
}

void Camera::OnEnable() {
    if (registeredWith) return;
    registeredWith = &World::Current();
    CameraRegistry::Add(*registeredWith, *this);
}

void Camera::OnDisable() {
    if (!registeredWith) return;
    CameraRegistry::Remove(*registeredWith, *this);
    registeredWith = nullptr;
}

// After an earlier OnDisable this does nothing, since registeredWith is already null.
void Camera::OnDestroy() { OnDisable(); }

// ---- Matrices ------------------------------------------------------------------

glm::vec2 Camera::ScreenSize() const { return CurrentProjection().screenSize; }

const Camera::Projection& Camera::CurrentProjection() const {
    const World& engine = World::Current();
    const int width = engine.ScreenWidth();
    const int height = engine.ScreenHeight();
    const glm::quat rotation = GetTransform().Rotation();
    // Compared by value, so a NaN field of view is simply worked out every time.
    if (projection.valid && projection.fieldOfView == fieldOfView && projection.screenWidth == width &&
        projection.screenHeight == height && projection.rotation == rotation) {
        return projection;
    }
    projection.rotation = rotation;
    projection.inverseRotation = glm::inverse(rotation);
    projection.fieldOfView = fieldOfView;
    projection.screenWidth = width;
    projection.screenHeight = height;
    projection.screenSize = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    const float degrees = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    projection.halfHeight = std::tan(glm::radians(degrees) * 0.5f);
    projection.aspect = projection.screenSize.x / projection.screenSize.y;
    projection.valid = true;
    return projection;
}

float Camera::Aspect() const { return CurrentProjection().aspect; }

float Camera::HalfHeightAtUnitDepth() const { return CurrentProjection().halfHeight; }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 unrotate = glm::mat4_cast(CurrentProjection().inverseRotation);
    // glm::translate multiplies on the right, so a point is first taken relative to the camera and
    // then unrotated. The reverse order would need a rotated offset.
    return glm::translate(unrotate, -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, kMinNear);
    // Keeps far minus near above zero for the divisions below: with near at 0.3, a far plane of
    // 0.1 becomes 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Built from the same half height as the screen maths, so they cannot drift apart.
    const Projection& p = CurrentProjection();
    const float halfHeight = p.halfHeight;
    const float halfWidth = halfHeight * p.aspect;
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / halfWidth;
    m[1][1] = 1.0f / halfHeight;
    // glm indexes the column first, so m[2][3] copies z into w. For near 1 and far 3 this entry is
    // 2 and m[3][2] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return m;
}

glm::mat4 Camera::ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

// ---- Screen and world ------------------------------------------------------------

Ray Camera::RayThroughScreen(const glm::vec3& screenPoint) const {
    const Projection& p = CurrentProjection();
    // On a 200 x 100 screen the pixel (150, 50) becomes (0.5, 0).
    const glm::vec2 ndc = glm::vec2(screenPoint) / p.screenSize * 2.0f - 1.0f;
    const glm::vec3 local(ndc.x * p.halfHeight * p.aspect, ndc.y * p.halfHeight, 1.0f);
    return Ray(GetTransform().Position(), p.rotation * local);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const { return Projector().WorldToScreen(world); }

Camera::ScreenProjector Camera::Projector() const {
    const Projection& p = CurrentProjection();
    ScreenProjector projector;
    projector.position = GetTransform().Position();
    projector.inverseRotation = p.inverseRotation;
    projector.halfHeight = p.halfHeight;
    projector.aspect = p.aspect;
    projector.screenSize = p.screenSize;
    return projector;
}

glm::vec3 Camera::ScreenProjector::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 local = inverseRotation * (world - position);
    const float depthAhead = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    const glm::vec2 ndc(local.x / (depthAhead * halfHeight * aspect), local.y / (depthAhead * halfHeight));
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * screenSize;
    return {pixel.x, pixel.y, local.z};
}

bool Camera::ScreenProjector::CanSee(const glm::vec3& center, float radius, float marginPixels) const {
    const glm::vec3 local = inverseRotation * (center - position);
    if (!(local.z + radius > 0.0f)) return false;
    // Each edge of the screen, pushed out by the margin, is a plane through the camera; the
    // sphere is out of sight when it lies wholly beyond one of them.
    const float margin = std::max(0.0f, marginPixels);
    const float slopeX = halfHeight * aspect * (1.0f + 2.0f * margin / screenSize.x);
    const float slopeY = halfHeight * (1.0f + 2.0f * margin / screenSize.y);
    const float reachX = radius * std::sqrt(1.0f + slopeX * slopeX);
    const float reachY = radius * std::sqrt(1.0f + slopeY * slopeY);
    const float limitX = local.z * slopeX;
    const float limitY = local.z * slopeY;
    return local.x - limitX < reachX && -local.x - limitX < reachX && local.y - limitY < reachY &&
           -local.y - limitY < reachY;
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screenPointWithDepth) const {
    const Projection& p = CurrentProjection();
    const float z = screenPointWithDepth.z;
    const glm::vec2 ndc = glm::vec2(screenPointWithDepth) / p.screenSize * 2.0f - 1.0f;
    // Multiplying by z undoes the divide in WorldToScreen, so a negative depth also unmirrors x
    // and y. At depth 0 each pixel gives the camera's own position.
    const glm::vec3 local(ndc.x * p.halfHeight * p.aspect * z, ndc.y * p.halfHeight * z, z);
    return GetTransform().Position() + p.rotation * local;
}

}  // namespace engine
