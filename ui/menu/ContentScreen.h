#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

// On each page of the home menu: which screen it is and the icon of its bottom-bar button.
class ContentScreen : public engine::Component {
public:
    ScreenID screenID = ScreenID::Home;
    std::string screenIcon;  // a sprite name
    // A screen whose content is not built yet: its page says so and its button is shown locked.
    bool locked = false;
};

}  // namespace Veltrasko
