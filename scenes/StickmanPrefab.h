#pragma once

#include "engine/core/Prefab.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

// The template of a stickman of one colour: a Stickman with its Animator, a
// capsule collider on the pick layer, its body mesh and, inactive, the crown
// that target stickmen wear.
class StickmanPrefab {
public:
    static engine::Prefab Make(StickmanColor color);
};

}  // namespace Veltrasko
