#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

class LevelController;

// Beside the queue: every run that pops as part of a chain (the second pop of a drop and later)
// puts up its ChainText where it popped, "x2" for the first chain step, "x3" for the next; a new
// drop starts again at the drop's own pop, which shows nothing.
class ChainCallout : public engine::Component {
public:
    engine::Handle<LevelController> queue;  // found on the object when not set

    void OnUpdate() override;

private:
    int32_t seenPops = 0;  // the queue's pop count last looked at
};

}  // namespace Veltrasko
