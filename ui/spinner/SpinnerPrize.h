#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Veltrasko {

struct SpinnerPrizeModel;

// One slot of the prize wheel: the prize's icon and its amount.
class SpinnerPrize : public engine::Component {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> countText;

    // Shows the prize: its icon, and its amount in the compact form of the coin texts.
    void Set(const SpinnerPrizeModel& prize);
};

}  // namespace Veltrasko
