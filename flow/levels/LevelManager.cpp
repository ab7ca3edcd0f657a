#include "flow/levels/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/runtime/Engine.h"
#include "flow/levels/LevelProgressionSettings.h"
#include "framework/Logger.h"
#include "framework/save/DamagedValues.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/LevelCatalog.h"

namespace Veltrasko {

namespace {

constexpr const char* kTotalKey = "level_index_total";
constexpr const char* kIndexKey = "level_index";
constexpr const char* kMultiplierKey = "level_index_multiplier";

std::string RecordKey(std::size_t i) { return "Level" + std::to_string(i); }

SaveManager* FindSaveManager() {
    if (SaveManager::Exists()) return SaveManager::Instance();
    return engine::Engine::Current().FindFirst<SaveManager>();
}

// A whole number held by the node, or nullopt for anything else (a string, a fraction, a
// number beyond int).
std::optional<int32_t> WholeNumber(const JSONNode& node) {
    if (!node.IsNumber()) return std::nullopt;
    const double value = node.AsDouble();
    if (std::trunc(value) != value || value < -2147483648.0 || value > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

// ---- Authored levels ----------------------------------------------------------------

std::vector<LevelModel> LevelManager::ModelsFrom(const LevelCatalog& catalog,
                                                 const LevelProgressionSettings& settings) {
    std::vector<LevelModel> models;
    for (const LevelDefinition& definition : catalog.levels) {
        LevelModel model;
        model.levelOrderIndex = static_cast<int32_t>(models.size());
        model.levelInfo = definition.info;
        model.levelTemplates = definition.layouts;
        const std::string name = definition.info ? definition.info->name : std::string();
        if (auto entry = settings.levels.find(name); entry != settings.levels.end()) {
            model.levelType = entry->second.levelType;
            model.rewardCoinCount = entry->second.rewardCoinCount;
        } else {
            const LevelLayout* first =
                definition.layouts.empty() ? nullptr : catalog.FindLayout(definition.layouts.front());
            model.levelType =
                first && first->tutorial ? LevelModel::LevelType::Tutorial : LevelModel::LevelType::Normal;
            model.rewardCoinCount = settings.defaultRewardCoinCount;
        }
        models.push_back(std::move(model));
    }
    return models;
}

void LevelManager::SetLevels(std::vector<LevelModel> models) {
    levels = std::move(models);
    levelModel = nullptr;
}

// ---- Playing --------------------------------------------------------------------------

int32_t LevelManager::FindCurrent() const {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelOrderIndex == levelIndex) return static_cast<int32_t>(i);
    }
    return -1;
}

std::string LevelManager::GetLevelScreen() {
    if (levels.empty()) {
        Logger::LogError(LogTag, "There are no levels to play");
        levelModel = nullptr;
        return {};
    }
    const int32_t current = FindCurrent();
    if (current < 0) {
        levelModel = &levels.back();
        return levelModel->levelTemplates.empty() ? std::string() : levelModel->levelTemplates.front();
    }
    levelModel = &levels[static_cast<std::size_t>(current)];
    const std::vector<std::string>& templates = levelModel->levelTemplates;
    if (templates.empty()) {
        Logger::LogError(LogTag, "Level " + std::to_string(current) + " has no layout");
        return {};
    }
    if (currSubLevelIndex < 0 || static_cast<std::size_t>(currSubLevelIndex) >= templates.size()) {
        Logger::LogError(LogTag, "Level " + std::to_string(current) + " has no sub-level " +
                                     std::to_string(currSubLevelIndex) + "; playing its first");
        return templates.front();
    }
    return templates[static_cast<std::size_t>(currSubLevelIndex)];
}

bool LevelManager::SubLevelCheck() {
    const int32_t played = currSubLevelIndex;
    ++currSubLevelIndex;
    const int32_t current = FindCurrent();
    if (current < 0) return false;
    levelModel = &levels[static_cast<std::size_t>(current)];
    return played + 1 >= 0 && static_cast<std::size_t>(played + 1) < levelModel->levelTemplates.size();
}

void LevelManager::SetupSublevel() {
    if (gameController) gameController->SetupGame(currLevelIndex, currLevelType);
}

void LevelManager::LevelCompleted() {
    currSubLevelIndex = 0;
    ++totalLevelIndex;
    ++levelIndex;
    int32_t last = -1;
    for (const LevelModel& level : levels) last = std::max(last, level.levelOrderIndex);
    if (last >= levelIndex) return;
    levelIndex = 0;
    ++levelIndexMultiplier;
    OrderLevelsIndex();
    ShuffleLevelsOrder();
}

void LevelManager::LevelNextClicked(bool systemUpdate) {
    if (systemUpdate && gameController) gameController->SystemUpdate();
    PublishCutSceneSet(true);
    if (gameController) gameController->SetupGame(totalLevelIndex, LevelType::Normal);
}

void LevelManager::LevelTryAgainClicked() {
    if (reports) {
        if (currLevelType == LevelType::Challenge) {
            reports->SendEvent("challenge", currLevelIndex + 1, "failed", "NULL");
        } else {
            reports->SendLevelFailedEvent(currLevelIndex + 1);
        }
    }
    if (gameController) gameController->ClearLevelCheck();
    PublishCutSceneSet(true);
    if (gameController) gameController->SetupGame(currLevelIndex, currLevelType);
}

int32_t LevelManager::CalculateSublevelCount() const {
    const int32_t current = FindCurrent();
    if (current < 0) return 1;
    return static_cast<int32_t>(levels[static_cast<std::size_t>(current)].levelTemplates.size());
}

void LevelManager::CheckNewLevelDetection() {
    if (!newLevelDetected || newLevelIndex == -1) return;
    newLevelDetected = false;
    const std::size_t first = static_cast<std::size_t>(std::max(newLevelIndex, 0));
    if (levelIndexMultiplier == 0) {
        for (std::size_t i = first; i < levels.size(); ++i) levels[i].levelOrderIndex = static_cast<int32_t>(i);
        return;
    }
    for (std::size_t i = 0; i < first && i < levels.size(); ++i) levels[i].levelOrderIndex = LevelModel::kRetired;
    int32_t next = levelIndex;
    for (std::size_t i = first; i < levels.size(); ++i) levels[i].levelOrderIndex = next++;
}

// ---- A new pass -------------------------------------------------------------------------

void LevelManager::OrderLevelsIndex() {
    int32_t counter = 0;
    for (LevelModel& level : levels) {
        // A boss level is numbered with the normal levels, so the pass has no gap and no
        // position twice; it keeps that place because the shuffle never moves it.
        if (level.levelType == LevelModel::LevelType::Tutorial) {
            level.levelOrderIndex = LevelModel::kTutorialDone;
        } else {
            level.levelOrderIndex = counter++;
        }
    }
}

void LevelManager::ShuffleLevelsOrder() {
    std::vector<std::size_t> shuffled;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelType == LevelModel::LevelType::Normal && levels[i].levelOrderIndex >= 0)
            shuffled.push_back(i);
    }
    // From the last position down, each swaps with one drawn from the positions before it
    // (upper bound exclusive), so every level moves when a pass starts again.
    for (std::size_t k = shuffled.size(); k-- > 1;) {
        const auto r = static_cast<std::size_t>(Random().Range(0, static_cast<int>(k)));
        std::swap(levels[shuffled[k]].levelOrderIndex, levels[shuffled[r]].levelOrderIndex);
    }
}

engine::IRandom& LevelManager::Random() { return random ? *random : engine::Engine::Current().Random(); }

// ---- The level source ----------------------------------------------------------------------

LevelInfoPtr LevelManager::CurrentLevelInfo() const {
    if (levelModel) return levelModel->levelInfo;
    if (levels.empty()) return nullptr;
    const int32_t current = FindCurrent();
    return current < 0 ? levels.back().levelInfo : levels[static_cast<std::size_t>(current)].levelInfo;
}

// ---- Saving ----------------------------------------------------------------------------------

nlohmann::ordered_json LevelManager::Save() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    values[kTotalKey] = totalLevelIndex;
    values[kIndexKey] = levelIndex;
    values[kMultiplierKey] = levelIndexMultiplier;
    for (std::size_t i = 0; i < levels.size(); ++i) values[RecordKey(i)] = levels[i].SaveRecord();
    return values;
}

bool LevelManager::LoadSave() {
    SaveManager* manager = FindSaveManager();
    return LoadFrom(manager ? manager->LoadSave(kSaveId) : JSONNode());
}

bool LevelManager::LoadFrom(const JSONNode& member) {
    Logger::Log(LogTag, "Loading save object");
    if (member == nullptr) return false;
    DamagedValues damaged(LogTag, kSaveId);
    if (!member.IsObject()) {
        damaged.Add(std::string("\"") + kSaveId + "\" is no object");
        damaged.KeepAsideIfAny();
        return false;
    }
    Logger::Log(LogTag, "Saved object received");

    // A count: missing reads 0 silently; anything but a whole number of 0 or more reads 0 too.
    auto readCount = [&](const char* key) -> int32_t {
        const JSONNode node = member[key];
        if (node == nullptr) return 0;
        const std::optional<int32_t> value = WholeNumber(node);
        if (!value || *value < 0) {
            damaged.Add(std::string("\"") + key + "\" = " + node.ToString());
            return 0;
        }
        return *value;
    };
    totalLevelIndex = readCount(kTotalKey);
    levelIndex = readCount(kIndexKey);
    levelIndexMultiplier = readCount(kMultiplierKey);

    const auto count = static_cast<int32_t>(levels.size());
    newLevelDetected = false;
    newLevelIndex = -1;
    std::set<int32_t> positions;
    bool repeated = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string key = RecordKey(i);
        const JSONNode record = member[key];
        bool usable = false;
        if (record != nullptr && !record.IsObject()) {
            damaged.Add("\"" + key + "\" is no record: " + record.ToString());
        } else if (record != nullptr) {
            // A member the record lacks keeps the field's default, as the serialiser does.
            const JSONNode orderNode = record["levelOrderIndex"];
            const JSONNode typeNode = record["levelType"];
            const std::optional<int32_t> order =
                orderNode == nullptr ? std::optional<int32_t>(0) : WholeNumber(orderNode);
            const std::optional<int32_t> type = typeNode == nullptr ? std::optional<int32_t>(0) : WholeNumber(typeNode);
            const bool orderOk = order && (*order == LevelModel::kRetired || *order == LevelModel::kTutorialDone ||
                                           (*order >= 0 && *order < count));
            const bool typeOk = type && *type >= 0 && *type <= static_cast<int32_t>(LevelModel::LevelType::Tutorial);
            if (!orderOk) damaged.Add("\"" + key + "\".levelOrderIndex = " + orderNode.ToString());
            if (!typeOk) damaged.Add("\"" + key + "\".levelType = " + typeNode.ToString());
            if (orderOk && typeOk) {
                levels[i].levelOrderIndex = *order;
                levels[i].levelType = static_cast<LevelModel::LevelType>(*type);
                if (*order >= 0 && !positions.insert(*order).second) repeated = true;
                usable = true;
            }
        }
        // Not saved (a level added since) or unusable: the new-level detection places it.
        if (!usable && newLevelIndex == -1) {
            newLevelDetected = true;
            newLevelIndex = static_cast<int32_t>(i);
        }
    }
    if (repeated) {
        // Two levels at one position would leave one of them out of every pass.
        damaged.Add("two levels share a position in the pass; the levels are numbered again in authored order");
        OrderLevelsIndex();
    }
    if (count > 0 && levelIndex >= count) {
        damaged.Add(std::string("\"") + kIndexKey + "\" = " + std::to_string(levelIndex) + " beyond the " +
                    std::to_string(count) + " levels");
        levelIndex = count - 1;
    }
    levelModel = nullptr;
    damaged.KeepAsideIfAny();
    return true;
}

void LevelManager::SetInitialValues() {
    totalLevelIndex = 0;
    levelIndex = 0;
    levelIndexMultiplier = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].levelOrderIndex = static_cast<int32_t>(i);
    levelModel = nullptr;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void LevelManager::OnCreate() {
    SingletonComponent<LevelManager>::OnCreate();
    if (levels.empty()) {
        const LevelCatalog catalog = LevelCatalog::Load();
        if (!catalog.Ok()) Logger::LogError(LogTag, "The level catalogue has faults:\n" + catalog.ErrorReport());
        const LevelProgressionSettings& settings = LevelProgressionSettings::Instance();
        levelProgressItemCount = settings.levelProgressItemCount;
        SetLevels(ModelsFrom(catalog, settings));
    }
    if (SaveManager* manager = FindSaveManager()) manager->Register(*this);
    if (!LoadSave()) {
        Logger::Log(LogTag, "Cannot find save file. Setting initial values...");
        SetInitialValues();
    }
}

void LevelManager::OnStart() {
    currSubLevelIndex = 0;
    CheckNewLevelDetection();
    if (!gameController) return;
    if (gameController->MenuSystemActive()) {
        gameController->SetupMenuSystem(totalLevelIndex);
    } else {
        gameController->SetupGame(totalLevelIndex, LevelType::Normal);
    }
}

void LevelManager::OnDestroy() { Unregister(); }

}  // namespace Veltrasko
