#pragma once

#include <string>

namespace Veltrasko {

// The one place game code asks for a sound.
class Sounds {
public:
    // Plays the sound on the first active sound player of the scene; without
    // one the request is dropped (headless tools and tests).
    static void Play(const std::string& id);
};

}  // namespace Veltrasko
