#include "flow/challenges/ChallengeManager.h"

#include <cmath>
#include <optional>

#include "engine/runtime/Engine.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "flow/challenges/ChallengeEvents.h"
#include "framework/Logger.h"
#include "framework/save/DamagedValues.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

namespace {

std::string RecordKey(std::size_t i) { return "challenge_" + std::to_string(i); }

SaveManager* FindSaveManager() {
    if (SaveManager::Exists()) return SaveManager::Instance();
    return engine::Engine::Current().FindFirst<SaveManager>();
}

}  // namespace

// ---- Authored challenges ----------------------------------------------------------------------

std::vector<ChallengeModel> ChallengeManager::ModelsFrom(const ChallengeCatalog& catalog) { return catalog.challenges; }

// ---- Reading ----------------------------------------------------------------------------------

ChallengeModel* ChallengeManager::GetChallenge(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= challenges.size()) return nullptr;
    return &challenges[static_cast<std::size_t>(index)];
}

const ChallengeModel* ChallengeManager::GetChallenge(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= challenges.size()) return nullptr;
    return &challenges[static_cast<std::size_t>(index)];
}

std::string ChallengeManager::GetLevelScreen(int32_t index) const {
    const ChallengeModel* model = GetChallenge(index);
    if (!model) {
        Logger::LogError(LogTag, "There is no challenge " + std::to_string(index) + " to play");
        return "";
    }
    return model->levelScreen;
}

int32_t ChallengeManager::GetRewardCoin(int32_t index) const {
    const ChallengeModel* model = GetChallenge(index);
    if (!model) {
        Logger::LogError(LogTag, "There is no challenge " + std::to_string(index) + " to reward");
        return 0;
    }
    return model->rewardCount;
}

// ---- Results ----------------------------------------------------------------------------------

void ChallengeManager::ChallengeCompleted(int32_t index) {
    ChallengeModel* model = GetChallenge(index);
    if (!model) {
        Logger::LogWarning(LogTag, "A completed challenge " + std::to_string(index) + " that does not exist");
        return;
    }
    model->state = ChallengeState::Completed;
    WriteResult();
}

void ChallengeManager::ChallengeFailed(int32_t index) {
    ChallengeModel* model = GetChallenge(index);
    if (!model) {
        Logger::LogWarning(LogTag, "A failed challenge " + std::to_string(index) + " that does not exist");
        return;
    }
    if (model->state == ChallengeState::Completed) return;
    model->state = ChallengeState::Failed;
    WriteResult();
}

void ChallengeManager::WriteResult() {
    // A result is progress: written now, so leaving the game at its popup loses nothing.
    if (SaveManager* manager = FindSaveManager()) manager->Save();
}

// ---- Saving -----------------------------------------------------------------------------------

nlohmann::ordered_json ChallengeManager::Save() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    values[kUnlockShowedKey] = challenge_unlock_showed;
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        values[RecordKey(i)] = ChallengeModel::SaveRecord(challenges[i].state);
    }
    return values;
}

bool ChallengeManager::LoadSave() {
    SaveManager* manager = FindSaveManager();
    return LoadFrom(manager ? manager->LoadSave(kSaveId) : JSONNode());
}

bool ChallengeManager::LoadFrom(const JSONNode& member) {
    Logger::Log(LogTag, "Loading save object");
    if (member == nullptr) return false;
    DamagedValues damaged(LogTag, kSaveId);
    if (!member.IsObject()) {
        damaged.Add(std::string("\"") + kSaveId + "\" is no object");
        damaged.KeepAsideIfAny();
        return false;
    }
    Logger::Log(LogTag, "Saved object received");

    const JSONNode shown = member[kUnlockShowedKey];
    if (shown != nullptr && !shown.IsBoolean())
        damaged.Add(std::string("\"") + kUnlockShowedKey + "\" = " + shown.ToString());
    challenge_unlock_showed = shown.IsBoolean() && shown.AsBool();

    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const std::string key = RecordKey(i);
        const JSONNode record = member[key];
        // Not saved: a challenge added since keeps its authored state.
        if (record == nullptr) continue;
        if (!record.IsObject()) {
            damaged.Add("\"" + key + "\" is no record: " + record.ToString());
            continue;
        }
        const JSONNode stateNode = record["state"];
        // A record without "state" holds the enumeration's default, as the serialiser reads it.
        if (stateNode == nullptr) {
            challenges[i].state = ChallengeState::ReachLevel;
            continue;
        }
        const double value = stateNode.IsNumber() ? stateNode.AsDouble() : -1.0;
        if (!stateNode.IsNumber() || std::trunc(value) != value || value < 0 || value > kLastChallengeState) {
            damaged.Add("\"" + key + "\".state = " + stateNode.ToString());
            continue;
        }
        challenges[i].state = static_cast<ChallengeState>(static_cast<int32_t>(value));
    }
    damaged.KeepAsideIfAny();
    return true;
}

// ---- Lifecycle --------------------------------------------------------------------------------

void ChallengeManager::OnCreate() {
    SingletonComponent<ChallengeManager>::OnCreate();
    if (challenges.empty()) {
        const ChallengeCatalog catalog = ChallengeCatalog::Load();
        if (!catalog.Ok()) Logger::LogError(LogTag, "The challenge catalogue has faults:\n" + catalog.ErrorReport());
        SetChallenges(ModelsFrom(catalog));
    }
    if (SaveManager* manager = FindSaveManager()) manager->Register(*this);
    if (!LoadSave()) Logger::Log(LogTag, "Cannot find save file. Setting initial values...");
}

void ChallengeManager::OnEnable() {
    connections.Add(OnChallengeCompleted(this, [this](int32_t index) { ChallengeCompleted(index); }));
    connections.Add(OnChallengeFailed(this, [this](int32_t index) { ChallengeFailed(index); }));
}

void ChallengeManager::OnDisable() { connections.DisconnectAll(); }

void ChallengeManager::OnDestroy() { Unregister(); }

}  // namespace Veltrasko
