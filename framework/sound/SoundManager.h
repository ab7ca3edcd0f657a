#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "framework/ISoundPlayer.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"
#include "framework/sound/SoundOutput.h"

namespace engine {
class IHaptics;
}

namespace Veltrasko {

class SaveManager;
class SoundSource;

// Plays every sound of the game by its id, from the sound table, and keeps the player's three
// switches: sound effects, music and vibration. It is the scene's sound player, so Sounds::Play
// reaches it. Each sound gets an object of its own under the manager, "sound_<id>", with a
// SoundSource; one-shot sounds go when they have ended (a start delay counts as playing), looping
// ones when they are stopped. The clips play on the engine's audio service; the vibration switch
// is the haptics service's switch.
//
// Saved under "sound_manager" as {"is_music_on":…,"is_sound_effects_on":…,"is_vibration_on":…}.
// Nothing saved: every switch on. A saved member without one of the keys reads that switch as
// off; a key that is no boolean reads as off too, with a warning, and a member that is no object
// as nothing saved.
//
// A second SoundManager in a scene is not in charge: it logs a warning, keeps no switches, plays
// nothing at its start and hands every sound asked of it to the first.
//
// Main thread only.
class SoundManager : public SingletonComponent<SoundManager>, public ISoundPlayer, public ISaveable {
public:
    static constexpr const char* kSaveId = "sound_manager";
    static constexpr const char* kMusicKey = "is_music_on";
    static constexpr const char* kSoundEffectsKey = "is_sound_effects_on";
    static constexpr const char* kVibrationKey = "is_vibration_on";
    static constexpr const char* kObjectPrefix = "sound_";

    // Stored as its number.
    enum class SoundType { SoundEffect = 0, Music = 1 };

    // One entry of the sound table.
    struct SoundInfo {
        std::string id;
        // The clip's name on the audio service and its length in seconds.
        std::string audioClip;
        float clipLength = 0.0f;
        SoundType type = SoundType::SoundEffect;
        // Started looping when the manager starts.
        bool playAndLoopOnStart = false;
        // 0..1.
        float clipVolume = 1.0f;
    };

    // A sound started and not yet cleaned up or stopped.
    struct PlayingSound {
        SoundInfo soundInfo;
        engine::Handle<SoundSource> audioSource;
    };

    // ---- Settings (scene data) -------------------------------------------------
    // The sound table; ids are compared exactly and the first match wins. Left empty by the scene,
    // it is read from the content file (SoundTable) at creation.
    std::vector<SoundInfo> soundInfos;

    // ---- Playing ---------------------------------------------------------------
    // One-shot, at once.
    void Play(const std::string& id) override;
    // Starts the sound after playDelay seconds of real time (at once for 0 or less). An id not in
    // the table logs an error and plays nothing; a kind that is switched off plays nothing.
    void Play(const std::string& id, bool loop, float playDelay);
    // Stops every instance of the sound, one-shot and looping, and removes their objects.
    void Stop(const std::string& id);
    // Stops every sound of that kind, one-shot and looping.
    void Stop(SoundType type);
    // Starts every sound of that kind in the table, looping, without delay.
    void PlayAtStart(SoundType type);

    // The first table entry with the id, or null.
    const SoundInfo* FindSoundInfo(const std::string& id) const;
    // True while some instance of the sound plays (a delayed one from its request on).
    bool IsPlaying(const std::string& id) const;
    const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources; }
    const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources; }

    // ---- Switches ----------------------------------------------------------------
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }
    bool IsVibrationOn() const { return isVibrationOn; }
    // Effects: later requests are dropped while off, those playing finish and delayed ones that
    // have not started yet never start. Music: off stops every
    // music sound at once; on (from off) starts every music sound of the table, looping.
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    // Sets the switch and the haptics service's switch with it, so no preset is felt while off.
    void SetVibrationOnOff(bool isOn);

    // ---- ISaveable ---------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;

    // ---- Lifecycle ---------------------------------------------------------------
    // Registers as the singleton and with the SaveManager, reads the table (when the scene gave
    // none) and the saved switches, and sets the haptics switch.
    void OnCreate() override;
    // Starts the table's play-at-start sounds, looping, in table order.
    void OnStart() override;
    // Starts delayed sounds that are due, removes the one-shot sounds that have ended, and
    // follows a replaced audio service (its looping music starts again there) or haptics
    // service (it gets the vibration switch).
    void OnUpdate() override;
    // Stops the music it plays and leaves the save manager with its switches.
    void OnDestroy() override;

private:
    // Reads the switches from the save; false when nothing usable was saved.
    bool LoadSave();
    // The manager in charge when this one is a duplicate, else null.
    SoundManager* InCharge() const;
    // Stops, destroys and removes every entry of the list that `matches`.
    template <class Matches>
    void StopWhere(std::vector<PlayingSound>& list, Matches matches);
    // A music source began to sound: the others lose the channel.
    void MusicStarted(const SoundSource& source);
    void ApplyVibration();

    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;
    bool isMusicOn = true;
    bool isSoundEffectsOn = true;
    bool isVibrationOn = true;
    bool duplicate = false;
    SoundOutput output;
    // The haptics service last given the switch, compared by address only.
    const engine::IHaptics* hapticsSet = nullptr;
};

}  // namespace Veltrasko
