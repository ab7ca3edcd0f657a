#pragma once

#include "framework/SingletonComponent.h"

namespace Veltrasko {

// The two switches a build sets in its scene that steer the level flow: whether there is a home
// menu at all, and whether every completed level leads back to it instead of into the next one.
class SystemManager : public SingletonComponent<SystemManager> {
public:
    // ---- Set in the scene ------------------------------------------------------
    bool MenuSystemActive = false;
    bool EveryTimeReturnToHome = false;

    // The registered manager's switch; false without one.
    static bool IsMenuSystemActive();
    static bool IsEveryTimeReturnToHome();
};

}  // namespace Veltrasko
