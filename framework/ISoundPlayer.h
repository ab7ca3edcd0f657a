#pragma once

#include <string>

namespace Veltrasko {

// Whatever plays the game's sounds by id ("insert", "destroy_stickman", ...): the
// SoundManager in the game, a stand-in that writes the ids down in tests. A
// component that implements it is found in the scene by Sounds::Play. Every
// player is counted while it exists, so Sounds::Play knows without searching the
// scene when there is none, or when the one it found may have been replaced.
class ISoundPlayer {
public:
    ISoundPlayer();
    ISoundPlayer(const ISoundPlayer&);
    ISoundPlayer& operator=(const ISoundPlayer&) = default;
    virtual ~ISoundPlayer();
    virtual void Play(const std::string& id) = 0;
};

}  // namespace Veltrasko
