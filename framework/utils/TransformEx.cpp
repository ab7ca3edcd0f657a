#include "framework/utils/TransformEx.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Veltrasko {

engine::Transform& TransformEx::Clear(engine::Transform& transform) {
    for (engine::Transform* child : transform.Children()) engine::Destroy(&child->GetSceneObject());
    return transform;
}

}  // namespace Veltrasko
