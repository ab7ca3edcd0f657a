#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

class WorldProgress;

// Keeps a world progress row laid out while its grid is switched off (after its last node was
// moved aside): every frame the row is laid out once more with its last node aside.
class WorldProgressUpdater : public engine::Component {
public:
    engine::Handle<WorldProgress> worldProgress;

    void OnUpdate() override;
};

}  // namespace Veltrasko
