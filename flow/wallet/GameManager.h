#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "flow/wallet/IReturnToHome.h"
#include "framework/GameConstants.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"

namespace Veltrasko {

// The player's persistent counters (coins, stars, hearts, leaderboard row, the rating flag, diamonds) under
// "game_manager" in the save file, the run-time switches other parts read, and the compact number
// texts of the coin counters. At its creation it registers, loads (or takes the starting values)
// and hands the coin and heart balances to CoinManager and HeartManager, so those two must already
// be on an active object (or on the same object, activated together).
class GameManager : public SingletonComponent<GameManager>, public ISaveable {
public:
    static constexpr const char* kLogTag = "GameManager";
    static constexpr const char* kSaveId = "game_manager";

    // ---- Settings ----------------------------------------------------------
    int startingCoins = 0;
    int startingStars = 0;
    int startingHeart = 5;
    int startingLeaderboardOrderNum = 2000;
    bool videoMode = false;
    // The game runs with --dev: the debug switches below and the developer keys act.
    bool developmentBuild = false;
    bool disableLoadSave = false;
    bool disableLevelLocking = false;
    bool freeHints = false;
    int startOnLevel = 0;
    int startWithCoins = 0;
    // The flow controller, for ReturnToHome; null until there is one.
    IReturnToHome* gameController = nullptr;

    int LeaderboardStartingNum() const { return startingLeaderboardOrderNum; }
    bool IsVideoModeOn() const { return videoMode; }
    bool IsDevelopmentBuild() const { return developmentBuild; }
    bool Debug_DisableLoadSave() const { return developmentBuild && disableLoadSave; }
    bool Debug_DisableLevelLocking() const { return developmentBuild && disableLevelLocking; }
    bool Debug_FreeHints() const { return developmentBuild && freeHints; }

    // ---- Persistent counters (never below 0) ---------------------------------
    int NumCoins2() const { return numCoins2; }  // the balance spent and earned; CoinManager's copy
    void SetNumCoins2(int value);
    int NumCoins() const { return numCoins; }
    void SetNumCoins(int value);
    int NumStars() const { return numStars; }
    void SetNumStars(int value);
    int NumHeart() const { return numHeart; }  // HeartManager's copy
    void SetNumHeart(int value);
    int LeaderboardOrderNumber() const { return leaderboardOrderNumber; }
    void SetLeaderboardOrderNumber(int value);
    bool UserRated() const { return userRated; }
    void SetUserRated(bool value) { userRated = value; }
    // The second currency, won on the prize wheel.
    int NumDiamonds() const { return numDiamonds; }
    void SetNumDiamonds(int value);

    // ---- Run-time values (not saved here) --------------------------------------
    double UserTotalRevenue = 0.0;
    float UserRevenueOffset = 0.0f;
    bool GameIsRunning = false;
    bool StopDrawing = false;
    bool PushOn = true;
    bool SoundOn = true;
    bool MusicOn = true;
    bool VibrationOn = true;

    // ---- Flow ----------------------------------------------------------------
    // Loads the saved counters, or sets the starting values when there are none.
    void Initialize();
    // Hands over to the flow controller; without one, logged.
    void ReturnToHome(bool isCompleted, LevelType levelType);

    // ---- Number texts ------------------------------------------------------------
    // Millions as "<n / 1e6, 3 decimals>M", thousands as "<n / 1000, 2 decimals>K", else the number.
    static std::string AbbreviateNumber(float number);
    // The same with the shortest text of the quotient ("1.5K", "2M"); every coin text uses it.
    static std::string AbbreviateNumber2(float number);

    // ---- Save ----------------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;
    // Reads the saved counters; false when nothing was saved. A damaged value (of the wrong kind,
    // negative) reads as missing, with a log line.
    bool LoadSave();

    // ---- Lifecycle -------------------------------------------------------------------
    void OnCreate() override;
    void OnDestroy() override;

private:
    int numCoins2 = 0;
    int numCoins = 0;
    int numStars = 0;
    int numHeart = 0;
    int leaderboardOrderNumber = 0;
    bool userRated = false;
    int numDiamonds = 0;
};

}  // namespace Veltrasko
