#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a SceneObject relative to its parent, and the
// ordered list of its children. Every object has exactly one, as its first
// component. World values are cached and recomputed after a change.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // ---- Local values (relative to the parent) -----------------------------
    virtual glm::vec3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(const glm::vec3& value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    // ---- World values ------------------------------------------------------
    glm::vec3 Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }
    void SetPosition(const glm::vec3& value);
    glm::quat Rotation() const {
        if (dirty) Refresh();
        return worldRotation;
    }
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring skew.
    glm::vec3 LossyScale() const {
        if (dirty) Refresh();
        return worldScale;
    }

    // ---- Directions (+Z forward, +Y up, +X right) --------------------------
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // ---- Space conversion --------------------------------------------------
    const glm::mat4& LocalToWorldMatrix() const {
        if (dirty) Refresh();
        return worldMatrix;
    }
    // The inverse of LocalToWorldMatrix(), kept until this branch changes.
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // ---- Moving ------------------------------------------------------------
    void Translate(const glm::vec3& worldOffset);
    void Rotate(const glm::vec3& localEulerDegrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // ---- Hierarchy ---------------------------------------------------------
    Transform* Parent() const { return parent; }
    // With worldPositionStays the object keeps where it is in the world;
    // without, it keeps its local values under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

protected:
    // The local matrix from the local values; UI transforms add their layout.
    virtual glm::mat4 ComputeLocalMatrix() const;
    // Invalidates the cached world matrices of this branch.
    void MarkDirty();
    virtual void OnParentChanged() {}

private:
    // Declared before the local values, so that a write (the value, then the flag) touches one
    // cache line: many objects are written every frame while they walk.
    mutable bool dirty = true;
    mutable bool inverseValid = false;
    mutable bool inverseRotationValid = false;
    Transform* parent = nullptr;

protected:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    // Brings the world matrix, rotation and scale up to date (parents first).
    void Refresh() const;
    // glm::inverse(Rotation()), kept until this branch changes.
    const glm::quat& InverseRotation() const;

    std::vector<Transform*> children;
    // While `dirty` is false these hold the world values; a clean transform has a
    // clean parent, so a dirty one has only dirty descendants.
    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    // The inverses are only asked for by some (a child written in world space asks its parent's),
    // so they are made on demand after a refresh.
    mutable glm::mat4 inverseWorldMatrix{1.0f};
    mutable glm::quat inverseWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
