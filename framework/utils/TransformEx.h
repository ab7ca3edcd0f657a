#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Veltrasko {

// Hierarchy helpers on transforms.
class TransformEx {
public:
    TransformEx() = delete;

    // ---- Children ----------------------------------------------------------
    // Asks for every child object to be destroyed; they still count as children until the
    // frame's end. Returns the transform.
    static engine::Transform& Clear(engine::Transform& transform);
};

}  // namespace Veltrasko
