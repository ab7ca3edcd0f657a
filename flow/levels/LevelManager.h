#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/IRandom.h"
#include "flow/levels/IGameFlow.h"
#include "flow/levels/ILevelReports.h"
#include "flow/levels/LevelModel.h"
#include "framework/GameConstants.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"
#include "puzzle/ILevelSource.h"

namespace Veltrasko {

class JSONNode;
class LevelCatalog;
class LevelProgressionSettings;

// Knows which normal level the player is on, which authored level serves it and which of its
// sub-levels is played. The first pass plays the levels in authored order; every later pass
// leaves the tutorial levels out, keeps each boss level at its place and plays the normal levels
// in a fresh random order. Saved under "level_manager". It is the level source of the level
// screens: they read the level it selected last.
class LevelManager : public SingletonComponent<LevelManager>, public ISaveable, public ILevelSource {
public:
    static constexpr const char* LogTag = "LevelManager";
    static constexpr const char* kSaveId = "level_manager";

    // ---- Set in the scene (none of them owned; each may stay null) -------------
    IGameFlow* gameController = nullptr;
    ILevelReports* reports = nullptr;
    // The shuffle's draws; null: the engine's generator.
    engine::IRandom* random = nullptr;
    int32_t levelProgressItemCount = 30;
    // The authored levels in authored order. Empty at creation: taken from the level catalogue
    // and the progression settings (SetLevels).
    std::vector<LevelModel> levels;

    // ---- State -----------------------------------------------------------------
    bool newLevelDetected = false;
    int32_t newLevelIndex = -1;        // the first authored level the save did not know
    int32_t totalLevelIndex = 0;       // normal levels completed; the level being played, zero-based
    int32_t levelIndex = 0;            // position within the current pass
    int32_t levelIndexMultiplier = 0;  // passes completed
    LevelModel* levelModel = nullptr;  // the level last selected; points into levels
    LevelType currLevelType = LevelType::Normal;
    int32_t currLevelIndex = 0;
    int32_t currSubLevelIndex = 0;
    // Coins of the level just completed that were paid when its completion was recorded, so a
    // claim pays only what its multiplier adds; the game controller sets it, 0 for challenges.
    int32_t creditedRewardCoin = 0;

    int32_t LevelProgressItemCount() const { return levelProgressItemCount; }

    // ---- Authored levels -------------------------------------------------------
    // One model per catalogue level, in its order, with the type and reward the settings give
    // (a level the settings do not name is Normal, or Tutorial when its first layout is a
    // tutorial layout); each takes its array position as its order.
    static std::vector<LevelModel> ModelsFrom(const LevelCatalog& catalog, const LevelProgressionSettings& settings);
    void SetLevels(std::vector<LevelModel> models);

    // ---- Playing ---------------------------------------------------------------
    // The layout of the current level and sub-level; selects levelModel. No level with the
    // pass position: the last level's first layout. No levels at all: "" with an error.
    std::string GetLevelScreen();
    // Advances currSubLevelIndex; true when the current level has that sub-level.
    bool SubLevelCheck();
    void SetupSublevel();
    // Advances the indices after a completed normal level; starts a new pass when this one is over.
    void LevelCompleted();
    void LevelNextClicked(bool systemUpdate);
    void LevelTryAgainClicked();
    // Sub-levels of the current level; 1 without one.
    int32_t CalculateSublevelCount() const;
    int32_t GetLevelRewardCoin() const { return levelModel ? levelModel->rewardCoinCount : 0; }
    // Runs the renumbering for levels the save did not know, once.
    void CheckNewLevelDetection();

    // ---- A new pass ------------------------------------------------------------
    // Walking in authored order, normal and boss levels take the next position; tutorial
    // levels leave play (kTutorialDone).
    void OrderLevelsIndex();
    // A uniformly random order of the normal levels among their own positions; boss levels
    // and negative positions never move.
    void ShuffleLevelsOrder();

    // ---- The level source of the level screens ----------------------------------
    // The selected level's definition; before any selection, the one GetLevelScreen would select.
    LevelInfoPtr CurrentLevelInfo() const override;
    int32_t LevelIndex() const override { return levelIndex; }
    int32_t SubLevelIndex() const override { return currSubLevelIndex; }

    // ---- Saving ------------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;
    // Reads the member from the save manager's document; false when there is none.
    bool LoadSave();
    // The same from a given member. Damaged values (a member or record of the wrong kind, a
    // number out of range) read as missing, each with a log line, and the save file is kept
    // aside before a save replaces it; the pass position is clamped to the levels.
    bool LoadFrom(const JSONNode& member);
    // The initial values: no level completed, every level at its array position.
    void SetInitialValues();

    // ---- Lifecycle -------------------------------------------------------------
    // Singleton, the levels (from the catalogue unless set), the save manager, the load.
    void OnCreate() override;
    // Sub-level 0, the new-level detection, then the home menu or the current level.
    void OnStart() override;
    void OnDestroy() override;

private:
    // The level the pass position selects, or -1.
    int32_t FindCurrent() const;
    engine::IRandom& Random();
};

}  // namespace Veltrasko
