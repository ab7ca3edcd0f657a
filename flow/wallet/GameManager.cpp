#include "flow/wallet/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/InvokeOnMainThread.h"
#include "framework/Logger.h"
#include "framework/save/DamagedSaveKeeper.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

namespace {

template <class Number>
std::string Shortest(Number value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void GameManager::SetNumCoins2(int value) { numCoins2 = std::max(value, 0); }
void GameManager::SetNumCoins(int value) { numCoins = std::max(value, 0); }
void GameManager::SetNumStars(int value) { numStars = std::max(value, 0); }
void GameManager::SetNumHeart(int value) { numHeart = std::max(value, 0); }
void GameManager::SetLeaderboardOrderNumber(int value) { leaderboardOrderNumber = std::max(value, 0); }
void GameManager::SetNumDiamonds(int value) { numDiamonds = std::max(value, 0); }

// ---- Number texts ---------------------------------------------------------------------------

std::string GameManager::AbbreviateNumber(float number) {
    if (number >= 1000000.0f) return Fixed(static_cast<double>(number) / 1000000.0, 3) + "M";
    if (number >= 1000.0f) return Fixed(static_cast<double>(number) / 1000.0, 2) + "K";
    return Shortest(number);
}

std::string GameManager::AbbreviateNumber2(float number) {
    if (number >= 1000000.0f) return Shortest(static_cast<double>(number) / 1000000.0) + "M";
    if (number >= 1000.0f) return Shortest(static_cast<double>(number) / 1000.0) + "K";
    return Shortest(number);
}

// ---- Save -----------------------------------------------------------------------------------

nlohmann::ordered_json GameManager::Save() {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["num_coins"] = numCoins;
    json["num_coins2"] = numCoins2;
    json["num_stars"] = numStars;
    json["num_heart"] = numHeart;
    json["leaderboard_order_num"] = leaderboardOrderNumber;
    json["user_rated"] = userRated;
    json["num_diamonds"] = numDiamonds;
    return json;
}

bool GameManager::LoadSave() {
    const JSONNode saved = SaveManager::LoadModuleObject(kLogTag, kSaveId);
    if (saved == nullptr) return false;
    auto count = [&](const char* key) {
        const JSONNode value = saved[key];
        if (value.IsNull()) return 0;
        if (!value.IsNumber() || value.AsDouble() < 0.0) {
            DamagedSaveKeeper::KeepAside(
                kLogTag, std::string("\"") + key + "\" holds " + value.ToString() + ", no count; read as missing.");
            return 0;
        }
        return value.AsInt();
    };
    numCoins = count("num_coins");
    numCoins2 = count("num_coins2");
    numStars = count("num_stars");
    numHeart = count("num_heart");
    leaderboardOrderNumber = count("leaderboard_order_num");
    numDiamonds = count("num_diamonds");
    const JSONNode rated = saved["user_rated"];
    userRated = false;
    if (rated.IsBoolean()) {
        userRated = rated.AsBool();
    } else if (!rated.IsNull()) {
        DamagedSaveKeeper::KeepAside(kLogTag,
                                     "\"user_rated\" holds " + rated.ToString() + ", no flag; read as missing.");
    }
    return true;
}

void GameManager::Initialize() {
    if (LoadSave()) {
        Logger::Log(kLogTag, "Found save file.");
    } else {
        Logger::Log(kLogTag, "Cannot find save file. Setting initial values...");
        numCoins2 = 0;
        numDiamonds = 0;
        SetNumCoins(startingCoins);
        SetNumStars(startingStars);
        SetNumHeart(startingHeart);
        SetLeaderboardOrderNumber(startingLeaderboardOrderNum);
    }
    if (developmentBuild && startWithCoins > 0) numCoins = startWithCoins;
}

void GameManager::ReturnToHome(bool isCompleted, LevelType levelType) {
    if (!gameController) {
        Logger::LogWarning(kLogTag, "There is no game controller to return home with.");
        return;
    }
    gameController->ReturnToHome(isCompleted, levelType);
}

// ---- Lifecycle ------------------------------------------------------------------------------

void GameManager::OnCreate() {
    SingletonComponent<GameManager>::OnCreate();
    GameIsRunning = false;
    InvokeOnMainThread::CreateInstance();
    if (SaveManager* saveManager = SaveManager::Instance()) saveManager->Register(*this);
    Initialize();

    if (CoinManager* coins = CoinManager::Instance()) {
        coins->AddCoin(numCoins2);
        coins->SetCoinCounter(numCoins2);
    }
    if (HeartManager* hearts = HeartManager::Instance()) {
        hearts->AddHeart(numHeart);
        hearts->SetHeartCounter(numHeart);
        hearts->SetGameManager();
    }
}

void GameManager::OnDestroy() { Unregister(); }

}  // namespace Veltrasko
