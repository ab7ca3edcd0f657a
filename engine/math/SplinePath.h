#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Spline.h"

namespace engine {

// A spline placed in the scene: control points in the object's local space,
// evaluated in world space through its transform.
class SplinePath : public Component {
public:
    void SetPoints(std::vector<glm::vec3> localPoints, bool closed = false);
    const std::vector<glm::vec3>& Points() const { return spline.Points(); }

    // Whole-curve length in world units (the transform's scale included).
    float CalculateLength() const;
    // The world position at a fraction of the length, t in [0, 1].
    glm::vec3 EvaluatePosition(double t) const;

private:
    Spline spline;
};

}  // namespace engine
