#pragma once

#include "framework/GameConstants.h"

namespace Veltrasko {

// What GameManager needs of the game flow controller, which is built later.
class IReturnToHome {
public:
    virtual ~IReturnToHome() = default;
    virtual void ReturnToHome(bool isCompleted, LevelType levelType) = 0;
};

}  // namespace Veltrasko
