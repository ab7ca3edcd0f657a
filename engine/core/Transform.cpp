#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform::~Transform() {
    // Objects are destroyed children first, but a transform can also go with a
    // parent being torn down; never leave a dangling link either way.
    for (Transform* child : children) {
        child->parent = nullptr;
        child->MarkDirty();
    }
    children.clear();
    DetachFromParent();
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation = glm::normalize(value);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkDirty();
}

void Transform::SetPosition(const glm::vec3& value) {
    if (parent) {
        // The w of 1 makes the parent's translation count. With an unrotated parent at x = 10 and
        // scale 2, world x = 14 becomes local x = 2.
        SetLocalPosition(glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(value, 1.0f)));
    } else {
        SetLocalPosition(value);
    }
}

void Transform::SetRotation(const glm::quat& value) {
    SetLocalRotation(parent ? parent->InverseRotation() * value : value);
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::ComputeLocalMatrix() const {
    // Points are scaled first, then rotated, then moved. The position comes through the virtual
    // getter, so a subclass that computes its position is respected.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition());
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

void Transform::Refresh() const {
    if (!dirty) return;
    const glm::mat4 local = ComputeLocalMatrix();
    if (parent) {
        parent->Refresh();
        worldMatrix = parent->worldMatrix * local;
        worldRotation = glm::normalize(parent->worldRotation * localRotation);
        worldScale = parent->worldScale * localScale;
    } else {
        worldMatrix = local;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    inverseValid = false;
    inverseRotationValid = false;
    dirty = false;
}

const glm::quat& Transform::InverseRotation() const {
    Refresh();
    if (!inverseRotationValid) {
        inverseWorldRotation = glm::inverse(worldRotation);
        inverseRotationValid = true;
    }
    return inverseWorldRotation;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    Refresh();
    if (!inverseValid) {
        inverseWorldMatrix = glm::inverse(worldMatrix);
        inverseValid = true;
    }
    return inverseWorldMatrix;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    SetLocalRotation(localRotation * QuatFromEuler(localEulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldTarget - Position();
    // Compares squared length, so a target closer than about 1e-6 units gives no usable direction
    // and the rotation stays as it is.
    if (glm::dot(forward, forward) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(worldUp, f);
    // The cross product vanishes when the view runs along worldUp. Looking straight down with the
    // default up, the Z axis steps in and gives right = (1, 0, 0) and up = (0, 0, 1).
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), f);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(f, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, f)));
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too (a child is only cleaned
    // through its parent), so a second change costs nothing.
    if (dirty) return;
    dirty = true;
    for (Transform* child : children) child->MarkDirty();
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && !newParent->GetSceneObject().IsAlive()) {
        Log::Error("[Transform] Cannot parent '" + GetSceneObject().name + "' under a destroyed object.");
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make every walk towards the root endless.
    for (Transform* t = newParent; t; t = t->parent) {
        if (t == this) {
            Log::Error("[Transform] Cannot parent '" + GetSceneObject().name + "' under its own descendant.");
            return;
        }
    }
    // Only an object that becomes a root needs to know where it was.
    Scene* formerScene = newParent ? nullptr : GetSceneObject().GetScene();
    glm::vec3 worldPosition{0.0f};
    glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 worldScale{1.0f};
    // Read before the links change, since afterwards these would be computed against the new
    // parent.
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }

    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // Needed even when local values are kept: a clean transform must never sit under a dirty
    // parent, or later changes above would not reach it.
    MarkDirty();

    if (worldPositionStays) {
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is 0 no local value can restore it, so the world value is kept.
        auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
        SetPosition(worldPosition);
    }
    OnParentChanged();
    // Runs last because it may fire lifecycle hooks, which should see the final links and pose.
    GetSceneObject().OnParentChanged(formerScene);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent) return GetSceneObject().RootSiblingIndex();
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        GetSceneObject().SetRootSiblingIndex(index);
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C, and moving
    // it to 9 clamps to the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->GetSceneObject().name == head) {
            if (slash == std::string_view::npos) return child;
            // Siblings may share a name; if the rest of the path fails under one, the next match
            // is tried.
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
