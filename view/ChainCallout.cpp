#include "view/ChainCallout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "puzzle/queue/LevelController.h"
#include "view/ChainText.h"
#include "view/StickmanPalette.h"

namespace Veltrasko {

void ChainCallout::OnUpdate() {
    if (!queue) queue = GetComponent<LevelController>();
    const LevelController* controller = queue.Get();
    if (!controller) return;
    for (const LevelController::PopRecord& pop : controller->RecentPops()) {
        if (pop.serial <= seenPops) continue;
        seenPops = pop.serial;
        if (pop.step < 2) continue;
        ChainText::Spawn(pop.position, pop.step, StickmanPalette::ColorOf(pop.color), GetTransform().Parent());
    }
}

}  // namespace Veltrasko
