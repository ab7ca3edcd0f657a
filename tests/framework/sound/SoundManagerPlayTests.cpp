#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/core/Objects.h"
#include "engine/services/ILog.h"
#include "framework/Sounds.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSource.h"

namespace sound_testing {
namespace {

using Veltrasko::Sounds;

using engine::LogLevel;
using Names = std::vector<std::string>;

// The game asks through Sounds::Play; the manager plays the clip on the audio service, on an
// object of its own that goes once the clip has ended.
TEST_F(SoundTest, TheGameSoundsGoThroughTheManager) {
    SoundManager& sounds = MakeManagers(SmallTable(false));
    Sounds::Play("insert");
    EXPECT_EQ(audio->PlayedSounds(), Names{"insert"});
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_insert"});
    EXPECT_TRUE(sounds.IsPlaying("insert"));

    Seconds(0.2);
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_insert"});
    Seconds(0.1);
    EXPECT_TRUE(SoundObjects(sounds).empty());
    EXPECT_FALSE(sounds.IsPlaying("insert"));
    EXPECT_TRUE(sounds.PlayingAudioSources().empty());
    EXPECT_EQ(audio->PlayedSounds(), Names{"insert"});
}

TEST_F(SoundTest, AnIdNotInTheTableIsLoggedAndNothingPlays) {
    SoundManager& sounds = MakeManagers();
    Frame();
    audio->Clear();
    Sounds::Play("insret");
    sounds.Play("ingame-bgmusik", true, 0.0f);
    EXPECT_TRUE(Logged(LogLevel::Error, "[SoundManager] There is no Sound Info with the given id: insret"));
    EXPECT_TRUE(Logged(LogLevel::Error, "[SoundManager] There is no Sound Info with the given id: ingame-bgmusik"));
    EXPECT_TRUE(audio->PlayedSounds().empty());
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_ingame-bgmusic"});
    EXPECT_TRUE(sounds.PlayingAudioSources().empty());
}

// A sound asked for with a start delay plays when the delay is over and counts as playing from
// the request until its clip has ended.
TEST_F(SoundTest, ADelayedOneShotCountsAsPlayingUntilItHasStartedAndEnded) {
    SoundManager& sounds = MakeManagers(SmallTable(false));
    sounds.Play("coin", false, 0.5f);
    EXPECT_TRUE(audio->PlayedSounds().empty());
    Seconds(0.45);
    EXPECT_TRUE(sounds.IsPlaying("coin"));
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_coin"});
    EXPECT_TRUE(audio->PlayedSounds().empty());

    Seconds(0.1);
    EXPECT_EQ(audio->PlayedSounds(), Names{"coin"});
    EXPECT_TRUE(sounds.IsPlaying("coin"));
    Seconds(0.4);
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_coin"});
    Seconds(0.1);
    EXPECT_FALSE(sounds.IsPlaying("coin"));
    EXPECT_TRUE(SoundObjects(sounds).empty());
    EXPECT_EQ(audio->PlayedSounds(), Names{"coin"});
}

// Sounds that end in the same frame all go in that frame, whatever their place in the list.
TEST_F(SoundTest, EveryEndedSoundGoesInTheFrameAfterItEnds) {
    SoundManager& sounds = MakeManagers(SmallTable(false));
    sounds.Play("insert");
    sounds.Play("insert");
    sounds.Play("coin", false, 0.1f);
    sounds.Play("insert");
    Seconds(0.3);
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_coin"});
    Seconds(0.35);
    EXPECT_TRUE(SoundObjects(sounds).empty());
    EXPECT_EQ(audio->PlayedSounds(), (Names{"insert", "insert", "insert", "coin"}));
}

// Off, effects asked for are dropped, and so is a delayed one that has not started; those
// already sounding finish. On again, they play.
TEST_F(SoundTest, TheEffectsSwitchDropsLaterEffects) {
    SoundManager& sounds = MakeManagers(SmallTable(false));
    sounds.Play("coin");
    sounds.Play("insert", false, 0.1f);
    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    Sounds::Play("insert");
    EXPECT_EQ(SoundObjects(sounds), (Names{"sound_coin", "sound_insert"}));
    Seconds(0.2);
    EXPECT_EQ(audio->PlayedSounds(), Names{"coin"});
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_coin"});
    EXPECT_TRUE(sounds.IsPlaying("coin"));

    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, true);
    Sounds::Play("insert");
    EXPECT_EQ(audio->PlayedSounds(), (Names{"coin", "insert"}));
}

// The background music starts with the manager, stops at once when switched off and starts
// again, looping, when switched back on; switching it on while on starts no second copy.
TEST_F(SoundTest, TheMusicSwitchStopsAndStartsTheMusic) {
    SoundManager& sounds = MakeManagers();
    EXPECT_FALSE(audio->IsMusicPlaying());
    Frame();
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->MusicId(), "ingame-bgmusic");
    EXPECT_TRUE(audio->MusicLoops());
    EXPECT_EQ(sounds.LoopingAudioSources().size(), 1u);

    sounds.SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_TRUE(sounds.LoopingAudioSources().empty());
    EXPECT_TRUE(SoundObjects(sounds).empty());
    // Asked for while off, it stays silent.
    sounds.Play("ingame-bgmusic", true, 0.0f);
    EXPECT_FALSE(audio->IsMusicPlaying());

    sounds.SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->MusicLoops());
    sounds.SetSoundTypeOnOff(SoundType::Music, true);
    Seconds(30.0);
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_ingame-bgmusic"});
    EXPECT_TRUE(sounds.IsPlaying("ingame-bgmusic"));
}

// Saved off, the level starts silent; switched on, the music starts.
TEST_F(SoundTest, MusicSavedOffStaysSilentUntilSwitchedOn) {
    WriteSave(R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true,"is_vibration_on":true}})");
    SoundManager& sounds = MakeManagers();
    Frames(3);
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_TRUE(SoundObjects(sounds).empty());
    sounds.SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->MusicId(), "ingame-bgmusic");
}

// Two plays of one id make two objects; stopping the id ends both, a delayed one before it starts.
TEST_F(SoundTest, StoppingAnIdEndsEveryInstance) {
    SoundManager& sounds = MakeManagers();
    Frame();
    sounds.Play("coin");
    sounds.Play("coin", false, 0.2f);
    sounds.Play("insert");
    EXPECT_EQ(SoundObjects(sounds), (Names{"sound_ingame-bgmusic", "sound_coin", "sound_coin", "sound_insert"}));
    sounds.Stop("coin");
    Seconds(0.5);
    EXPECT_EQ(audio->PlayedSounds(), (Names{"coin", "insert"}));
    EXPECT_EQ(SoundObjects(sounds), Names{"sound_ingame-bgmusic"});

    sounds.Stop("ingame-bgmusic");
    EXPECT_FALSE(audio->IsMusicPlaying());
    Frame();
    EXPECT_TRUE(SoundObjects(sounds).empty());
}

// A looping effect is started again each time its clip ends, until stopped.
TEST_F(SoundTest, ALoopingEffectRepeatsUntilStopped) {
    SoundManager& sounds = MakeManagers(SmallTable(false));
    sounds.Play("coin", true, 0.0f);
    Seconds(1.2);
    EXPECT_EQ(audio->PlayedSounds(), (Names{"coin", "coin", "coin"}));
    sounds.Stop(SoundType::SoundEffect);
    Seconds(1.0);
    EXPECT_EQ(audio->PlayedSounds().size(), 3u);
    EXPECT_TRUE(SoundObjects(sounds).empty());
}

// The game's own table, read from the content: every sound the game asks for is there.
TEST_F(SoundTest, TheContentTableHoldsEverySoundTheGamePlays) {
    SoundManager& sounds = MakeManagers({});
    for (const char* id :
         {"insert", "destroy_stickman", "diving", "level_completed", "coins-awarded", "coin", "click"}) {
        const SoundInfo* info = sounds.FindSoundInfo(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->type, SoundType::SoundEffect) << id;
        EXPECT_FALSE(info->playAndLoopOnStart) << id;
    }
    const SoundInfo* music = sounds.FindSoundInfo("ingame-bgmusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->type, SoundType::Music);
    EXPECT_TRUE(music->playAndLoopOnStart);
    EXPECT_EQ(Log().Count(LogLevel::Error) + Log().Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace sound_testing
