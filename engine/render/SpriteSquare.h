#pragma once

#include <glm/glm.hpp>

namespace engine {

// The largest square centred in a sprite's rect (x, y, width, height), which a drawing lays its
// shapes out in so that they keep their proportions in a rect of any shape. Points and boxes are
// given in fractions of the square's side, from its lower-left corner: At(0.5f, 0.5f) is the centre.
class SpriteSquare {
public:
    explicit SpriteSquare(const glm::vec4& rect);

    glm::vec2 Centre() const { return centre; }
    float Side() const { return side; }
    // The whole square as a rect.
    glm::vec4 Bounds() const { return {corner.x, corner.y, side, side}; }

    // The point at x, y of the side from the lower-left corner.
    glm::vec2 At(float x, float y) const { return {corner.x + x * side, corner.y + y * side}; }
    // The rect whose lower-left corner is At(x, y), w by h of the side.
    glm::vec4 Box(float x, float y, float w, float h) const {
        return {corner.x + x * side, corner.y + y * side, w * side, h * side};
    }

private:
    float side;  // first: the others are worked out from it
    glm::vec2 centre;
    glm::vec2 corner;  // the lower-left one
};

}  // namespace engine
