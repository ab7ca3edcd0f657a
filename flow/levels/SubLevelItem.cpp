#include "flow/levels/SubLevelItem.h"

namespace Veltrasko {

void SubLevelItem::HideAll() {
    for (engine::SceneObject* look : {containerCompleted.Get(), containerCurrent.Get(), containerLocked.Get()}) {
        if (look) look->SetActive(false);
    }
}

void SubLevelItem::Show(State state) {
    HideAll();
    engine::SceneObject* look = state == State::Completed ? containerCompleted.Get()
                                : state == State::Current ? containerCurrent.Get()
                                                          : containerLocked.Get();
    if (look) look->SetActive(true);
}

}  // namespace Veltrasko
