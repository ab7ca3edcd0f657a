#include "flow/game/SystemManager.h"

namespace Veltrasko {

bool SystemManager::IsMenuSystemActive() { return Exists() && Instance()->MenuSystemActive; }

bool SystemManager::IsEveryTimeReturnToHome() { return Exists() && Instance()->EveryTimeReturnToHome; }

}  // namespace Veltrasko
