#include "engine/render/SpriteSquare.h"

#include <algorithm>

namespace engine {

SpriteSquare::SpriteSquare(const glm::vec4& rect)
    : centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f),
      corner(rect.x + (rect.z - std::min(rect.z, rect.w)) * 0.5f, rect.y + (rect.w - std::min(rect.z, rect.w)) * 0.5f),
      side(std::min(rect.z, rect.w)) {}

}  // namespace engine
