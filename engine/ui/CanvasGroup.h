#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Fades, disables or makes pointer-transparent a whole branch of the user
// interface at once. Groups multiply down the hierarchy until one that
// ignores its parents' groups.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;               // used clamped to 0..1
    bool interactable = true;         // false disables every Control below
    bool blocksPointers = true;       // false lets pointers pass through the branch
    bool ignoreParentGroups = false;  // groups above this one stop counting

    // ---- Effective values for any element ------------------------------------
    // From the active, enabled groups on the object and its ancestors, up to and
    // including the first object with a group that ignores its parents' groups.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksPointers(const SceneObject& object);
};

}  // namespace engine
