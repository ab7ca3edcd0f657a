#include "engine/core/Objects.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Engine::Current().Instantiate(prefab, parent); }

}  // namespace engine
