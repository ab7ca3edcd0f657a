#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Connection.h"
#include "flow/challenges/ChallengeModel.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"

namespace Veltrasko {

class ChallengeCatalog;
class JSONNode;

// The challenges and what the player has made of them: the authored list (its position is the
// challenge's index), each one's state, and whether the unlock popup has been shown. A result
// popup's CHALLENGE_COMPLETED marks the challenge completed, CHALLENGE_FAILED failed unless it was
// completed before. Saved under "challenge_manager".
class ChallengeManager : public SingletonComponent<ChallengeManager>, public ISaveable {
public:
    static constexpr const char* LogTag = "ChallengeManager";
    static constexpr const char* kSaveId = "challenge_manager";
    static constexpr const char* kUnlockShowedKey = "challenge_unlock_showed";

    // ---- Set in the scene ----------------------------------------------------------
    // The authored challenges in card order. Empty at creation: taken from the challenge
    // catalogue (SetChallenges).
    std::vector<ChallengeModel> challenges;

    // ---- State -------------------------------------------------------------------------
    bool challenge_unlock_showed = false;

    // ---- Authored challenges -------------------------------------------------------------
    static std::vector<ChallengeModel> ModelsFrom(const ChallengeCatalog& catalog);
    void SetChallenges(std::vector<ChallengeModel> models) { challenges = std::move(models); }

    // ---- Reading -------------------------------------------------------------------------
    std::vector<ChallengeModel>& GetChallenges() { return challenges; }
    // Null for an index with no challenge.
    ChallengeModel* GetChallenge(int32_t index);
    const ChallengeModel* GetChallenge(int32_t index) const;
    // The layout of the challenge's level screen; "" (an error logged) for no such challenge.
    std::string GetLevelScreen(int32_t index) const;
    // Coins its completion pays; 0 (an error logged) for no such challenge.
    int32_t GetRewardCoin(int32_t index) const;

    // ---- Results ---------------------------------------------------------------------------
    void ChallengeCompleted(int32_t index);
    // Leaves a completed challenge completed.
    void ChallengeFailed(int32_t index);

    // ---- Saving ----------------------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    // "challenge_unlock_showed", then "challenge_<i>" for each challenge: its state alone.
    nlohmann::ordered_json Save() override;
    // Reads the member from the save manager's document; false when there is none.
    bool LoadSave();
    // The same from a given member. Only each challenge's state is taken; a record or state that
    // cannot be used keeps the authored state, with a log line, and the file is kept aside.
    bool LoadFrom(const JSONNode& member);

    // ---- Lifecycle ---------------------------------------------------------------------------
    // Singleton, the challenges (from the catalogue unless set), the save manager, the load.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WriteResult();
    engine::Connections connections;
};

}  // namespace Veltrasko
