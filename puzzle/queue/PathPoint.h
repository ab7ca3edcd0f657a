#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

class Stickman;

// One slot of the queue's path, and the stickman standing on it.
class PathPoint : public engine::Component {
public:
    engine::Handle<Stickman> stickman;

    void SetStickman(Stickman* value);
    Stickman* GetStickman() const;
};

}  // namespace Veltrasko
