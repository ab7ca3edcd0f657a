#pragma once

#include <string>

namespace Veltrasko {

// Whatever plays the game's sounds by id ("insert", "destroy_stickman", ...).
// A component that implements it is found in the scene by Sounds::Play.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const std::string& id) = 0;
};

}  // namespace Veltrasko
