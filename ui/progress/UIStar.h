#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class UiParticleEffect;
}  // namespace engine

namespace Veltrasko {

// A star picture whose animation calls back into it: to burst, and to go away.
class UIStar : public engine::Component {
public:
    static constexpr float kHiddenSeconds = 0.15f;

    engine::Handle<engine::Image> image;  // the one on this object when not set
    engine::Handle<engine::UiParticleEffect> trailEffect;
    engine::Handle<engine::UiParticleEffect> explosionEffect;

    void PlayExplosionEffect();
    // Hides the picture, shows it again 0.15 s later and deactivates the star.
    void DisableTheStar();

    void OnCreate() override;

private:
    engine::Routine HideThenDeactivate();
};

}  // namespace Veltrasko
