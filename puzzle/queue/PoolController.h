#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Template.h"

namespace Veltrasko {

class Stickman;

// Shows a splash where a target stickman lands after jumping off the head of the queue.
class PoolController : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    // The splash template; its root carries an engine::ParticleEffect.
    engine::Template system;

    // ---- Listeners -------------------------------------------------------------
    // A splash copy under this object at the stickman's position, played, with the sound "diving".
    void PlayPoolAnimListener(const Stickman* stickman);

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
