/*
 * Combines the canvas groups on an object and its ancestors into one effective value. The three
 * queries share one upward walk and start from 1 or true, so an object without groups is
 * unaffected.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Calls visit for every group that applies to the object, nearest first.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* at = &object; at; at = at->ParentObject()) {
        bool stop = false;
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            visit(*group);
            // Stopping waits until the whole object is visited, so other groups on it still count
            // whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float result = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // NaN counts as 0, hiding the branch; nested alphas of 0.5 and 0.5 give 0.25.
        result *= std::isnan(group.alpha) ? 0.0f : std::clamp(group.alpha, 0.0f, 1.0f);
    });
    return result;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { result = result && group.interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksPointers(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { result = result && group.blocksPointers; });
    return result;
}

}  // namespace engine
