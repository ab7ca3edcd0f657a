#include "ui/menu/ActionMenuItem.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

std::string_view ActionMenuItemIdName(ActionMenuItemId id) {
    static constexpr std::array<std::string_view, 6> kNames{"shop",      "daily_reward", "remove_ads",
                                                            "challenge", "settings",     "trophy"};
    const auto index = static_cast<std::size_t>(id);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

void ActionMenuItem::OnCreate() {
    if (!btnSelect) btnSelect = GetComponent<engine::Button>();
}

void ActionMenuItem::OnEnable() {
    if (btnSelect) listening.Add(btnSelect->onClick.AddListener([this] { onSelectClicked(); }));
}

void ActionMenuItem::OnDisable() { listening.DisconnectAll(); }

void ActionMenuItem::onSelectClicked() {
    if (!available) return;
    // ACTION_MENU_CLICKED gets its typed pair with the game controller, which hears it.
    EventParam param;
    param.paramStr = std::string(ActionMenuItemIdName(itemId));
    EventManager::TriggerEvent(GameConstants::MENU_EVENTS::ACTION_MENU_CLICKED, param);
}

}  // namespace Veltrasko
