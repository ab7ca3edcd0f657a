#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace Veltrasko {

// One node of the world progress row.
class WorldLevelNode : public engine::Component {
public:
    engine::Handle<engine::Image> innerIcon;
};

}  // namespace Veltrasko
