#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "puzzle/ILevelSource.h"

namespace Veltrasko {

// Sits on the root of a challenge's level screen, before its LevelScreen, and is that screen's
// level source: the challenge's own definition from the challenge manager, never the level
// progression's. Whoever set the screen's source after it was made, the screen reads this one,
// because this component starts first and points the screen at itself.
class ChallengeLevelSource : public engine::Component, public ILevelSource {
public:
    // ---- Set by the template ---------------------------------------------------
    int32_t challengeIndex = 0;

    // ---- ILevelSource ------------------------------------------------------------
    // The challenge's definition; null (an error logged) without a challenge manager or such a
    // challenge.
    LevelInfoPtr CurrentLevelInfo() const override;
    int32_t LevelIndex() const override { return challengeIndex; }
    // A challenge has one sub-level.
    int32_t SubLevelIndex() const override { return 0; }

    // ---- Lifecycle -------------------------------------------------------------------
    void OnStart() override;
};

}  // namespace Veltrasko
