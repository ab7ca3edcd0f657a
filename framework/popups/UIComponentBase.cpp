/*
 * Finds or adds the object's CanvasGroup on demand and caches it in a handle, which turns null and
 * triggers a new lookup if the group is destroyed.
 */
#include "framework/popups/UIComponentBase.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Veltrasko {

engine::CanvasGroup& UIComponentBase::CG() {
    if (!canvasGroup) {
        engine::SceneObject& object = GetSceneObject();
        engine::CanvasGroup* found = object.GetComponent<engine::CanvasGroup>();
        canvasGroup = found ? found : &object.AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup;
}

}  // namespace Veltrasko
