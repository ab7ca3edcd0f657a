#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Veltrasko {

// One marker of the sub-level row: exactly one of its three looks is shown.
class SubLevelItem : public engine::Component {
public:
    enum class State { Completed, Current, Locked };

    // ---- Set in the template -------------------------------------------------
    engine::Handle<engine::SceneObject> containerCompleted;
    engine::Handle<engine::SceneObject> containerCurrent;
    engine::Handle<engine::SceneObject> containerLocked;

    // Shows the look of the state and hides the other two.
    void Show(State state);
    // Hides all three.
    void HideAll();
};

}  // namespace Veltrasko
