#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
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

// The scene's player is the only way to the audio: without one nothing plays, and the engine's
// log says so once, naming the first sound that went unplayed.
TEST_F(SoundsTest, WithoutAScenePlayerNothingPlaysAndTheLogSaysSoOnce) {
    Sounds::Play("insert");
    Sounds::Play("diving");
    EXPECT_TRUE(audio->PlayedSounds().empty());
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning,
               "[Sounds] There is no sound player in the scene; \"insert\" and the sounds after it are not played."));
}

// A scene's own player takes the sound while it is active; hidden, nothing plays.
TEST_F(SoundsTest, AnActiveScenePlayerTakesTheSoundInstead) {
    engine::SceneObject* object = engine::SceneObject::Create("Sound player");
    auto& player = object->AddComponent<ScenePlayer>();
    Sounds::Play("coin");
    EXPECT_EQ(player.played, std::vector<std::string>{"coin"});
    EXPECT_TRUE(audio->PlayedSounds().empty());

    object->SetActive(false);
    Sounds::Play("click");
    EXPECT_EQ(player.played, std::vector<std::string>{"coin"});
    EXPECT_TRUE(audio->PlayedSounds().empty());
}

// The player found is remembered, so every step below changes what should play the next
// sound: destroying it, making another, one on an earlier object taking over, hiding it.
TEST_F(SoundsTest, ThePlayerFoundFollowsPlayersComingAndGoing) {
    engine::SceneObject* early = engine::SceneObject::Create("Early object");
    engine::SceneObject* first = engine::SceneObject::Create("First player");
    first->AddComponent<ScenePlayer>();
    const auto playedBy = [](engine::SceneObject* object) {
        ScenePlayer* player = object->GetComponent<ScenePlayer>();
        return player ? player->played : std::vector<std::string>{};
    };

    Sounds::Play("a");
    Sounds::Play("b");
    EXPECT_EQ(playedBy(first), (std::vector<std::string>{"a", "b"}));

    engine::Destroy(first);
    Frame();
    // Gone, it is not asked: the scene has no player left.
    Sounds::Play("c");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"c\" and the sounds after it are not played."));

    engine::SceneObject* second = engine::SceneObject::Create("Second player");
    second->AddComponent<ScenePlayer>();
    Sounds::Play("d");
    EXPECT_EQ(playedBy(second), std::vector<std::string>{"d"});

    // A player on an object older than the second one is first in the scene.
    early->AddComponent<ScenePlayer>();
    Sounds::Play("e");
    EXPECT_EQ(playedBy(early), std::vector<std::string>{"e"});
    engine::Destroy(early);
    Frame();
    Sounds::Play("f");
    EXPECT_EQ(playedBy(second), (std::vector<std::string>{"d", "f"}));

    // Hidden, nobody plays; shown again, the player does.
    second->SetActive(false);
    Sounds::Play("g");
    second->SetActive(true);
    Sounds::Play("h");
    EXPECT_EQ(playedBy(second), (std::vector<std::string>{"d", "f", "h"}));
    EXPECT_TRUE(audio->PlayedSounds().empty());
}

// A player of one engine never plays the sounds of another that is current meanwhile.
TEST_F(SoundsTest, APlayerOfAnotherEngineIsNotUsed) {
    auto& outer = engine::SceneObject::Create("Outer player")->AddComponent<ScenePlayer>();
    Sounds::Play("outer");
    {
        engine::EngineOptions options;
        options.quietLog = true;
        options.dataDir = dataDir / "nested";
        engine::Engine nested(options);
        auto& nestedPlayer = engine::SceneObject::Create("Nested player")->AddComponent<ScenePlayer>();
        Sounds::Play("nested");
        EXPECT_EQ(nestedPlayer.played, std::vector<std::string>{"nested"});
    }
    Sounds::Play("outer again");
    EXPECT_EQ(outer.played, (std::vector<std::string>{"outer", "outer again"}));
}

}  // namespace
}  // namespace Veltrasko
