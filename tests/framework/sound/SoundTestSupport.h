#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace sound_testing {

using Veltrasko::SoundManager;
using SoundInfo = SoundManager::SoundInfo;
using SoundType = SoundManager::SoundType;

// A small table: two effects of known lengths and a background music that starts with the
// manager, unless `musicAtStart` is false.
inline std::vector<SoundInfo> SmallTable(bool musicAtStart = true) {
    return {
        {"insert", "insert", 0.25f, SoundType::SoundEffect, false, 1.0f},
        {"coin", "coin", 0.5f, SoundType::SoundEffect, false, 1.0f},
        {"ingame-bgmusic", "ingame-bgmusic", 20.0f, SoundType::Music, musicAtStart, 1.0f},
    };
}

// The level's managers as far as sound goes: a save manager and a sound manager on one object,
// over the test's own data folder, with recording audio and haptics.
class SoundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recordingAudio = std::make_unique<engine::RecordingAudio>();
        audio = recordingAudio.get();
        engine->SetAudio(std::move(recordingAudio));
        auto recordingHaptics = std::make_unique<engine::RecordingHaptics>();
        haptics = recordingHaptics.get();
        engine->SetHaptics(std::move(recordingHaptics));
    }

    // The managers, the sound manager given `table` before its creation (empty: the content's).
    SoundManager& MakeManagers(std::vector<SoundInfo> table = SmallTable()) {
        engine::SceneObject* object = engine::SceneObject::Create("Managers");
        object->SetActive(false);
        object->AddComponent<Veltrasko::SaveManager>();
        auto& sounds = object->AddComponent<SoundManager>();
        sounds.soundInfos = std::move(table);
        object->SetActive(true);
        return sounds;
    }

    std::filesystem::path SavePath() const { return dataDir / "save.json"; }
    void WriteSave(const std::string& text) const { testing_support::TempFolder::WriteFile(SavePath(), text); }
    std::string SaveText() const { return testing_support::TempFolder::ReadFile(SavePath()); }

    // The names of the sound objects under the manager, in order.
    static std::vector<std::string> SoundObjects(const SoundManager& manager) {
        std::vector<std::string> names;
        for (engine::Transform* child : manager.GetTransform().Children()) {
            engine::SceneObject& object = child->GetSceneObject();
            if (!object.IsDestroyRequested() && object.name.rfind(SoundManager::kObjectPrefix, 0) == 0)
                names.push_back(object.name);
        }
        return names;
    }

    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        Frames(frames);
    }

    engine::RecordingAudio* audio = nullptr;
    engine::RecordingHaptics* haptics = nullptr;
};

}  // namespace sound_testing
