#include "engine/ui/ScreenBottomCover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"

namespace engine {

void ScreenBottomCover::OnUpdate() {
    const UiTransform* rect = GetSceneObject().GetUiTransform();
    // World rectangles are in screen pixels, y up from the bottom edge.
    World::Current().SetCoveredBottom(rect ? rect->WorldRect().YMax() : 0.0f);
}

void ScreenBottomCover::OnDisable() {
    if (World::HasCurrent()) World::Current().SetCoveredBottom(0.0f);
}

}  // namespace engine
