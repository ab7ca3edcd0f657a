#include "engine/core/Objects.h"

namespace engine {

SceneObject* Instantiate(const Template& objectTemplate, Transform* parent) {
    return World::Current().Instantiate(objectTemplate, parent);
}

}  // namespace engine
