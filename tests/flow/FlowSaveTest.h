#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelModel.h"
#include "framework/save/SaveManager.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace flow_test {

using Type = Veltrasko::LevelModel::LevelType;
constexpr Type N = Type::Normal;
constexpr Type B = Type::Boss;
constexpr Type T = Type::Tutorial;

// A data folder, a save manager and helpers to build the persistent modules the way a scene
// does: the save file in place first, then each module created (and so loaded).
class FlowSaveTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saves = &engine::SceneObject::Create("SaveManager")->AddComponent<Veltrasko::SaveManager>();
    }

    static std::filesystem::path FixturePath() {
        return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "save.json";
    }
    std::filesystem::path SavePath() const { return dataDir / "save.json"; }
    void WriteSave(const std::string& text) const { testing_support::TempFolder::WriteFile(SavePath(), text); }
    std::string SaveText() const { return testing_support::TempFolder::ReadFile(SavePath()); }
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& name : dataFolder.Names()) {
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

    // Levels of the given types named "level1"..., sub-levels per level in `subLevels` (1 when short).
    static std::vector<Veltrasko::LevelModel> Levels(const std::vector<Type>& types,
                                                     const std::vector<int>& subLevels = {}) {
        std::vector<Veltrasko::LevelModel> models;
        for (std::size_t i = 0; i < types.size(); ++i) {
            Veltrasko::LevelModel model;
            model.levelOrderIndex = static_cast<int32_t>(i);
            model.levelType = types[i];
            model.rewardCoinCount = 10 + static_cast<int32_t>(i);
            auto info = std::make_shared<Veltrasko::LevelInfo>();
            info->name = "level" + std::to_string(i + 1);
            info->moveCount = 5;
            const int count = i < subLevels.size() ? subLevels[i] : 1;
            for (int s = 0; s < count; ++s) {
                info->levelInfoData.emplace_back();
                model.levelTemplates.push_back("layout" + std::to_string(i + 1) + "_" + std::to_string(s));
            }
            model.levelInfo = info;
            models.push_back(model);
        }
        return models;
    }

    // A level manager holding `models`, created (registered and loaded) as a scene creates it.
    Veltrasko::LevelManager& MakeLevelManager(std::vector<Veltrasko::LevelModel> models) {
        engine::SceneObject* object = engine::SceneObject::Create("LevelManager");
        object->SetActive(false);
        auto& manager = object->AddComponent<Veltrasko::LevelManager>();
        manager.SetLevels(std::move(models));
        object->SetActive(true);
        return manager;
    }
    Veltrasko::TutorialManager& MakeTutorialManager() {
        return engine::SceneObject::Create("TutorialManager")->AddComponent<Veltrasko::TutorialManager>();
    }

    Veltrasko::SaveManager* saves = nullptr;
};

}  // namespace flow_test
