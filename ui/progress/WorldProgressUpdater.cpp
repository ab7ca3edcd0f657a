#include "ui/progress/WorldProgressUpdater.h"

#include "engine/ui/GridLayout.h"
#include "ui/progress/WorldProgress.h"

namespace Veltrasko {

void WorldProgressUpdater::OnUpdate() {
    if (!worldProgress || !worldProgress->grid || worldProgress->grid->IsEnabled()) return;
    worldProgress->LayOutSeparatedRow();
}

}  // namespace Veltrasko
