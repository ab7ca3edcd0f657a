#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RecordingAudio.h"
#include "framework/ISoundPlayer.h"
#include "framework/Sounds.h"
#include "support/EngineTest.h"

namespace Veltrasko {
namespace {

class ScenePlayer : public engine::Component, public ISoundPlayer {
public:
    void Play(const std::string& id) override { played.push_back(id); }
    std::vector<std::string> played;
};

class SoundsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        engine->SetAudio(std::move(recording));
    }
    engine::RecordingAudio* audio = nullptr;
};

TEST_F(SoundsTest, WithoutAScenePlayerTheEngineAudioPlays) {
    Sounds::Play("insert");
    Sounds::Play("diving");
    EXPECT_EQ(audio->PlayedSounds(), (std::vector<std::string>{"insert", "diving"}));
}

// A scene's own player wins while it is active; once it is gone the engine takes over again.
TEST_F(SoundsTest, AnActiveScenePlayerTakesTheSoundInstead) {
    engine::SceneObject* object = engine::SceneObject::Create("Sound player");
    auto& player = object->AddComponent<ScenePlayer>();
    Sounds::Play("coin");
    EXPECT_EQ(player.played, std::vector<std::string>{"coin"});
    EXPECT_TRUE(audio->PlayedSounds().empty());

    object->SetActive(false);
    Sounds::Play("click");
    EXPECT_EQ(player.played, std::vector<std::string>{"coin"});
    EXPECT_EQ(audio->PlayedSounds(), std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace Veltrasko
