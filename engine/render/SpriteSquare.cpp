#include "engine/render/SpriteSquare.h"

#include <algorithm>

namespace engine {

SpriteSquare::SpriteSquare(const glm::vec4& rect)
    : side(std::min(rect.z, rect.w)),
      centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f),
      corner(rect.x + (rect.z - side) * 0.5f, rect.y + (rect.w - side) * 0.5f) {}

}  // namespace engine
