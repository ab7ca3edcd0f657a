#pragma once

#include <string>

namespace Veltrasko {

// The one place game code asks for a sound.
class Sounds {
public:
    // Plays the sound once on the first active sound player of the scene: the
    // SoundManager in the game, which finds it in its table and plays it unless its
    // kind is switched off. Without a player nothing plays, and the first such
    // request of an engine logs a warning.
    static void Play(const std::string& id);
};

}  // namespace Veltrasko
