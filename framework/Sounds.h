#pragma once

#include <string>

namespace Veltrasko {

// The one place game code asks for a sound.
class Sounds {
public:
    // Plays the sound on the first active sound player of the scene; without
    // one, on the engine's audio service.
    static void Play(const std::string& id);
};

}  // namespace Veltrasko
