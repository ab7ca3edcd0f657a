#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace Veltrasko {

enum class ActionMenuItemId { shop = 0, daily_reward, remove_ads, challenge, settings, trophy };
std::string_view ActionMenuItemIdName(ActionMenuItemId id);

// One button of a side menu; a tap says which one on the bus (ACTION_MENU_CLICKED).
class ActionMenuItem : public engine::Component {
public:
    engine::Handle<engine::Button> btnSelect;  // the one on this object when not set
    ActionMenuItemId itemId = ActionMenuItemId::shop;
    // An item whose screen is not there yet is kept hidden: the menu never shows it.
    bool available = true;
    glm::vec3 initialPosition{0.0f};  // its local position at start

    // ACTION_MENU_CLICKED with paramStr = the name of itemId.
    void onSelectClicked();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
