#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/IPreferences.h"
#include "services/ads/RecordingAdNetwork.h"
#include "services/ads/VtrAdNetworkHandler.h"
#include "services/ads/VtrAdsManager.h"
#include "services/ads/VtrAdsSettings.h"
#include "support/EngineTest.h"

namespace ads_test {

// An engine with one ads manager whose "IronSource" handler records what it is asked; the
// settings are the game's own (content/settings/VtrAdsSettings.json) unless a test changes them.
class AdsManagerScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Veltrasko::VtrAdNetworkHandler::ClearAll();
        Veltrasko::VtrAdsSettings::ResetInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Veltrasko::VtrAdNetworkHandler::ClearAll();
        Veltrasko::VtrAdsSettings::ResetInstance();
    }

    // A new engine on the same data folder, without the preferences the last one stored.
    void FreshEngine() {
        TearDown();
        std::filesystem::remove(dataDir / "preferences.json");
        SetUp();
    }

    // The manager, its fields set by `configure` before its creation step runs; its scene start
    // runs in the first frame, which this steps.
    Veltrasko::VtrAdsManager& StartManager(std::function<void(Veltrasko::VtrAdsManager&)> configure = {}) {
        object = engine::SceneObject::Create("Ads");
        object->SetActive(false);
        manager = &object->AddComponent<Veltrasko::VtrAdsManager>();
        manager->ironSourceHandlerFactory = [this] {
            auto made = std::make_unique<RecordingAdNetwork>();
            network = made.get();
            return made;
        };
        if (configure) configure(*manager);
        object->SetActive(true);
        Frame();
        return *manager;
    }

    void Store(const std::string& key, const std::string& value) { engine->Preferences().SetString(key, value); }
    std::string Stored(const std::string& key) { return engine->Preferences().GetString(key, "<none>"); }

    // Steps frames of `step` seconds until `seconds` have passed.
    void Advance(double seconds, double step = 0.25) {
        for (double passed = 0.0; passed + 1e-9 < seconds; passed += step) Frame(step);
    }

    std::function<void()> Note(const std::string& what) {
        return [this, what] { heard.push_back(what); };
    }

    engine::SceneObject* object = nullptr;
    Veltrasko::VtrAdsManager* manager = nullptr;
    RecordingAdNetwork* network = nullptr;  // owned by the manager
    std::vector<std::string> heard;
};

}  // namespace ads_test
