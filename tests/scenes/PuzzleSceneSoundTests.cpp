#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/services/RecordingAudio.h"
#include "framework/Sounds.h"
#include "framework/sound/SoundManager.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"

using namespace Veltrasko;

namespace {

class PuzzleSceneSoundTest : public testing_support::EngineTest {
protected:
    engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(engine->Audio()); }
};

// The level's managers carry the sound manager with the game's table: the background music starts
// with the level, looping, and the game's sounds reach the audio service through it.
TEST_F(PuzzleSceneSoundTest, TheLevelsSoundsGoThroughItsSoundManager) {
    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    SoundManager* sounds = managers->GetComponent<SoundManager>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    Frame();
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().MusicId(), "ingame-bgmusic");
    EXPECT_TRUE(Audio().MusicLoops());

    for (const char* id : {"insert", "destroy_stickman", "diving", "click"}) Sounds::Play(id);
    EXPECT_EQ(Audio().PlayedSounds(), (std::vector<std::string>{"insert", "destroy_stickman", "diving", "click"}));
    EXPECT_EQ(sounds->PlayingAudioSources().size(), 4u);
    EXPECT_EQ(Log().Count(engine::LogLevel::Error) + Log().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
