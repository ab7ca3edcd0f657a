#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/services/ILog.h"
#include "engine/services/RecordingAudio.h"
#include "engine/ui/Button.h"
#include "framework/sound/ButtonSound.h"
#include "framework/sound/SoundEffector.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerHelper.h"
#include "support/UiTestScene.h"

namespace sound_testing {
namespace {

using Veltrasko::ButtonSound;
using Veltrasko::SoundEffector;
using Veltrasko::SoundManagerHelper;

using Names = std::vector<std::string>;

class ButtonSoundTest : public ui_test::UiTest {
protected:
    engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(engine->Audio()); }
    void MakeSoundManager() {
        engine::SceneObject* object = engine::SceneObject::Create("Managers");
        object->SetActive(false);
        object->AddComponent<SoundManager>().soundInfos = SmallTable(false);
        object->SetActive(true);
    }
    // A 200 x 200 button at (100, 100) that clicks "insert".
    engine::Button& MakeSoundButton() {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::Button& button = MakeButton("Play", canvas.GetSceneObject(), {100, 100});
        button.GetSceneObject().AddComponent<ButtonSound>().soundId = "insert";
        return button;
    }
};

// A tap on the button plays its sound; a tap beside it plays nothing.
TEST_F(ButtonSoundTest, ATapOnTheButtonPlaysItsSound) {
    MakeSoundManager();
    MakeSoundButton();
    Frame();
    Tap(1, {50, 50});
    EXPECT_TRUE(Audio().PlayedSounds().empty());
    Tap(1, {200, 200});
    EXPECT_EQ(clicked, Names{"Play"});
    EXPECT_EQ(Audio().PlayedSounds(), Names{"insert"});
    Tap(1, {150, 250});
    EXPECT_EQ(Audio().PlayedSounds(), (Names{"insert", "insert"}));
}

// Disabled, it stops listening; with no sound manager in the scene a click is silent.
TEST_F(ButtonSoundTest, ADisabledButtonSoundOrAMissingManagerIsSilent) {
    engine::Button& button = MakeSoundButton();
    Frame();
    Tap(1, {200, 200});
    EXPECT_EQ(clicked, Names{"Play"});
    EXPECT_TRUE(Audio().PlayedSounds().empty());

    MakeSoundManager();
    button.GetSceneObject().GetComponent<ButtonSound>()->SetEnabled(false);
    Tap(1, {200, 200});
    EXPECT_EQ(clicked, (Names{"Play", "Play"}));
    EXPECT_TRUE(Audio().PlayedSounds().empty());
    button.GetSceneObject().GetComponent<ButtonSound>()->SetEnabled(true);
    Tap(1, {200, 200});
    EXPECT_EQ(Audio().PlayedSounds(), Names{"insert"});
}

// Each hook plays its own sound; an empty field plays nothing.
TEST_F(SoundTest, ASoundEffectorPlaysOnEachHookItNames) {
    MakeManagers(SmallTable(false));
    engine::SceneObject* object = engine::SceneObject::Create("Effector");
    object->SetActive(false);
    auto& effector = object->AddComponent<SoundEffector>();
    effector.onEnable = "insert";
    effector.onStart = "coin";
    effector.onDisable = "";
    effector.onDestroy = "coin";
    object->SetActive(true);
    EXPECT_EQ(audio->PlayedSounds(), Names{"insert"});
    Frame();
    EXPECT_EQ(audio->PlayedSounds(), (Names{"insert", "coin"}));
    object->SetActive(false);
    EXPECT_EQ(audio->PlayedSounds().size(), 2u);
    engine::Destroy(object);
    Frame();
    EXPECT_EQ(audio->PlayedSounds(), (Names{"insert", "coin", "coin"}));
}

// Every entry of the list comes up, none more than by chance, and the game's own random
// sequence is left as it was; an empty list plays nothing.
TEST_F(SoundTest, TheHelperPlaysANamedSoundOrOneOfItsList) {
    MakeManagers(SmallTable(false));
    auto& helper = engine::SceneObject::Create("Helper")->AddComponent<SoundManagerHelper>();
    helper.Play("coin");
    EXPECT_EQ(audio->PlayedSounds(), Names{"coin"});
    audio->Clear();

    helper.PlayRandom();
    EXPECT_TRUE(audio->PlayedSounds().empty());

    engine::Random::InitState(7);
    const int gameDraw = engine::Random::Range(0, 1000000);
    engine::Random::InitState(7);
    helper.randomList = {"insert", "coin"};
    for (int i = 0; i < 200; ++i) helper.PlayRandom();
    std::map<std::string, int> counts;
    for (const std::string& id : audio->PlayedSounds()) ++counts[id];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts["insert"], 60);
    EXPECT_GT(counts["coin"], 60);
    EXPECT_EQ(engine::Random::Range(0, 1000000), gameDraw);
}

}  // namespace
}  // namespace sound_testing
