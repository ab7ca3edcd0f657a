#include "flow/challenges/ChallengeLevelSource.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "flow/challenges/ChallengeManager.h"
#include "framework/Logger.h"
#include "puzzle/LevelScreen.h"

namespace Veltrasko {

LevelInfoPtr ChallengeLevelSource::CurrentLevelInfo() const {
    const ChallengeManager* manager = ChallengeManager::Exists() ? ChallengeManager::Instance() : nullptr;
    if (!manager) {
        Logger::LogError(ChallengeManager::LogTag,
                         "There is no ChallengeManager; challenge " + std::to_string(challengeIndex) + " has no level");
        return nullptr;
    }
    const ChallengeModel* model = manager->GetChallenge(challengeIndex);
    if (!model) {
        Logger::LogError(ChallengeManager::LogTag, "There is no challenge " + std::to_string(challengeIndex));
        return nullptr;
    }
    return model->levelInfo;
}

void ChallengeLevelSource::OnStart() {
    if (LevelScreen* screen = GetSceneObject().GetComponent<LevelScreen>()) screen->levelSource = this;
}

}  // namespace Veltrasko
