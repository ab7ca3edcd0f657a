#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "flow/game/IActionMenu.h"

namespace Veltrasko {

class ActionMenuItem;

enum class MenuPosition { right = 0, left, top };

// A side menu of item buttons that slide in from its side (or grow, at the top) and out again.
// Items marked unavailable are hidden at start and never shown.
class ActionMenuController : public engine::Component, public IActionMenu {
public:
    float animationDuration = 0.3f;
    MenuPosition menuPosition = MenuPosition::right;
    engine::SequencePtr showMenuSequence;
    engine::SequencePtr hideMenuSequence;
    std::vector<engine::Handle<ActionMenuItem>> menuItems;  // its item children, available ones
    glm::vec3 initialPosition{0.0f};
    glm::vec3 finalPosition{0.0f};
    // Where the items rest while hidden (local X); set at start by the side.
    float outsidePositionX = -150.0f;

    // Items slide in one after another.
    void Show() override;
    // Items go out all at once, to where they rest while hidden.
    void Hide() override;

    void OnStart() override;
    void OnDestroy() override;

private:
    void KillSequences();
};

}  // namespace Veltrasko
