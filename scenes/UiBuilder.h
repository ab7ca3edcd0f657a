#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"
#include "scenes/UiTheme.h"

namespace engine {
class Button;
class SceneObject;
class Image;
class Transform;
}  // namespace engine

namespace Veltrasko {

// Builds user-interface elements the way every screen of the game lays them
// out: in reference units, anchored and pivoted at the same point (buttons pivoted at
// their centre, so that they pulse in place).
class UiBuilder {
public:
    UiBuilder() = delete;

    // ---- Anchors (0..1 of the parent) -------------------------------------------
    static constexpr glm::vec2 kCentre{0.5f, 0.5f};
    static constexpr glm::vec2 kTop{0.5f, 1.0f};
    static constexpr glm::vec2 kBottom{0.5f, 0.0f};
    static constexpr glm::vec2 kLeft{0.0f, 0.5f};
    static constexpr glm::vec2 kRight{1.0f, 0.5f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};

    // ---- Placement -------------------------------------------------------------
    // An element whose anchor and pivot are both `anchor` (0..1 of the parent),
    // placed `position` from it, `size` big.
    static engine::SceneObject* Element(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size);
    // An element covering its parent, `inset` in from every edge.
    static engine::SceneObject* Fill(const std::string& name, engine::Transform* parent, float inset = 0.0f);
    // An element covering its parent but for the given margins.
    static engine::SceneObject* Fill(const std::string& name, engine::Transform* parent, float left, float bottom,
                                     float right, float top);

    // ---- Pieces ------------------------------------------------------------------
    static engine::Text& Label(engine::SceneObject& element, const std::string& text, int size,
                               engine::TextAlignment alignment = engine::TextAlignment::Center, bool bold = true);
    // A square picture of a registered sprite, `size` big, tinted, its proportions kept; it does not
    // take taps.
    static engine::Image& Icon(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                               float size, const engine::Color& color = engine::Color::White(),
                               glm::vec2 anchor = kCentre, glm::vec2 offset = {0, 0});
    // A rounded, coloured plate that does not take taps.
    static engine::Image& Panel(engine::SceneObject& element, const engine::Color& color, float cornerRadius);
    // A rounded button with a caption; a tap pulses it (with a UIAnimationManager
    // in the scene), clicks and calls `onClick`. The element's pivot moves to its centre, its
    // anchored position with it, so that the pulse keeps the button's centre where it is; the
    // element is expected unscaled and unrotated, as Element makes it.
    static engine::Button& Button(engine::SceneObject& element, const std::string& caption,
                                  std::function<void()> onClick, const engine::Color& color = UiTheme::Accent());
};

}  // namespace Veltrasko
