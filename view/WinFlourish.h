#pragma once

#include "engine/core/Component.h"

namespace Veltrasko {

// On a level screen: when the last target of the level's last sub-level leaves the head, a
// burst of confetti in the level's target colours goes up from the middle of the field and
// "win_flourish" plays. It only watches: the result is decided and sent as before, which is never held back.
class WinFlourish : public engine::Component {
public:
    static constexpr const char* kSound = "win_flourish";

    bool Played() const { return played; }

    void OnUpdate() override;

private:
    bool played = false;
};

}  // namespace Veltrasko
