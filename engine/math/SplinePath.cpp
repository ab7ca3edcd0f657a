#include "engine/math/SplinePath.h"

#include "engine/core/Transform.h"

namespace engine {

void SplinePath::SetPoints(std::vector<glm::vec3> localPoints, bool closed) {
    spline.SetPoints(std::move(localPoints));
    spline.SetClosed(closed);
}

float SplinePath::CalculateLength() const {
    // A uniformly scaled layout is the common case; measure the curve as the
    // world sees it by scaling with the transform's largest axis.
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    return static_cast<float>(spline.Length()) * glm::max(scale.x, glm::max(scale.y, scale.z));
}

glm::vec3 SplinePath::EvaluatePosition(double t) const {
    return GetTransform().TransformPoint(spline.EvaluatePosition(t));
}

}  // namespace engine
