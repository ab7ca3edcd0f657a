#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "framework/save/ISaveable.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace save_testing {

using Json = nlohmann::ordered_json;

// A persistent module as the game's managers are: registers and loads at creation, hands over
// whatever `values` holds on every save.
class TestModule : public engine::Component, public Veltrasko::ISaveable {
public:
    TestModule(std::string id, Json values, bool unregistersOnDestroy = true)
        : id(std::move(id)), values(std::move(values)), unregistersOnDestroy(unregistersOnDestroy) {}
    ~TestModule() override { *alive = false; }

    std::string SaveId() const override { return id; }
    Json Save() override {
        ++*saveCalls;
        return values;
    }
    void OnCreate() override {
        Veltrasko::SaveManager* manager = Veltrasko::SaveManager::Instance();
        manager->Register(*this);
        loaded = manager->LoadSaveObject(id);
    }
    void OnDestroy() override {
        if (unregistersOnDestroy) Unregister();
    }

    std::string id;
    Json values;
    bool unregistersOnDestroy;
    Veltrasko::JSONNode loaded;  // what the load at creation gave
    // Shared with the test, which can still read them once the module is deleted.
    std::shared_ptr<int> saveCalls = std::make_shared<int>(0);
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class SaveTest : public testing_support::EngineTest {
protected:
    Veltrasko::SaveManager& MakeManager() {
        return engine::SceneObject::Create("SaveManager")->AddComponent<Veltrasko::SaveManager>();
    }
    TestModule& MakeModule(const std::string& id, Json values, bool unregistersOnDestroy = true) {
        return engine::SceneObject::Create("module " + id)
            ->AddComponent<TestModule>(id, std::move(values), unregistersOnDestroy);
    }

    std::filesystem::path SavePath() const { return dataDir / "save.json"; }
    std::filesystem::path BackupPath() const { return dataDir / "save.json.bak"; }
    bool SaveExists() const { return std::filesystem::exists(SavePath()); }
    std::string SaveText() const { return testing_support::TempFolder::ReadFile(SavePath()); }
    void WriteSave(const std::string& text) const { testing_support::TempFolder::WriteFile(SavePath(), text); }
    // Names in the data folder that start with prefix.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& name : dataFolder.Names()) {
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }
};

}  // namespace save_testing
