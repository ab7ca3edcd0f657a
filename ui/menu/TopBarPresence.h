#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Veltrasko {

// Shows the top bar (coins and hearts) while the home menu shows, while one of the named popups is
// open (the completed popup, whose coins fly to it) and while coins are still flying; during play
// the level's own counters have the top of the screen to themselves.
class TopBarPresence : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::SceneObject> bar;   // shown and hidden; not this component's object
    engine::Handle<engine::SceneObject> menu;  // the home menu's object
    std::vector<std::string> popupIds;         // popups the bar shows over

    // Whether the bar should show now.
    bool ShouldShow() const;

    void OnUpdate() override;
};

}  // namespace Veltrasko
