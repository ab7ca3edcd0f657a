#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class Component;
class DrawList;
class World;
class SpriteRegistry;

// Draws the user interface: every sorting canvas (a root, or a nested one that
// overrides sorting) camera canvases first, then overlays, each group by sorting
// order; inside one, its elements depth first in hierarchy order. Images and
// texts take the canvas groups' alpha; sizes in reference units are scaled by
// the canvas scale factor, and font sizes and corner radii also by the element's
// scale relative to its canvas (a popup scaling in, a pressed button shrinking).
class CanvasDrawer {
public:
    static constexpr float kBaseDepth = 1000.0f;
    static constexpr float kCanvasDepthStep = 100.0f;
    static constexpr float kElementDepthStep = 0.01f;

    static void Draw(const World& engine, DrawList& list, const SpriteRegistry& sprites);
    // The same with the canvases already found (every Canvas on a live object active in the
    // hierarchy, in creation order, as World::FindAll gives them), for a drawer that walks the
    // scene anyway; each component handed in is a Canvas (`IsCanvas` tells).
    static void Draw(const std::vector<const Component*>& found, DrawList& list, const SpriteRegistry& sprites);
    static bool IsCanvas(const Component& component);

    // ---- Filled images, for the drawer and its tests ----------------------------
    // The part of `rect` shown by a horizontal (origin 0 left, 1 right) or vertical
    // (0 bottom, 1 top) fill of `amount`.
    static glm::vec4 LinearFillRect(const glm::vec4& rect, bool horizontal, int origin, float amount);
};

}  // namespace engine
