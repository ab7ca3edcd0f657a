#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Veltrasko {

// For sounds a scene binds to its own callbacks (a button's action, an animation's end): plays a
// named sound, or one of a list, once, through Sounds::Play.
class SoundManagerHelper : public engine::Component {
public:
    // ---- Settings ------------------------------------------------------------
    std::vector<std::string> randomList;

    // ---- Playing -------------------------------------------------------------
    void Play(const std::string& soundName);
    // One entry of randomList, each as likely as the others, drawn from the engine's effects
    // stream so the game's own draws never change; an empty list plays nothing.
    void PlayRandom();
};

}  // namespace Veltrasko
