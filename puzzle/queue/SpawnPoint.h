#pragma once

#include "engine/core/Component.h"

namespace Veltrasko {

// A place beside the queue where a stickman waits to be picked up.
class SpawnPoint : public engine::Component {
public:
    bool isAvailable = true;  // no stickman waits here

    void SetAvailable(bool value) { isAvailable = value; }
    bool IsAvailable() const { return isAvailable; }
};

}  // namespace Veltrasko
