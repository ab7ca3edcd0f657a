#pragma once

#include "engine/core/Template.h"
#include "puzzle/content/LevelLayout.h"

namespace Veltrasko {

// What an editor would author as a sub-level layout, built from a layout
// record: the path and its queue, the spawn points, the splash pool, the
// camera, the drag surface, the pick-and-drop controller, the HUD with its
// counter template, the developer keys, the settings gear with the restart button, the
// end-of-level panel and, in a tutorial layout, the hand.
class LevelScreenTemplate {
public:
    static engine::Template Make(const LevelLayout& layout);
};

}  // namespace Veltrasko
