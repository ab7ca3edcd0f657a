#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IHaptics.h"
#include "engine/time/Time.h"
#include "framework/save/DamagedSaveKeeper.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundSource.h"
#include "framework/sound/SoundTable.h"

namespace Veltrasko {

namespace {

constexpr const char* kLogTag = "[SoundManager] ";

// A switch of the saved member: its boolean; missing or of another kind, off.
bool ReadSwitch(const JSONNode& member, const char* key) {
    const JSONNode value = member[key];
    if (value.IsBoolean()) return value.AsBool();
    if (member.HasKey(key)) {
        DamagedSaveKeeper::KeepAside("SoundManager", std::string("The saved \"") + key + "\" is " + value.ToString() +
                                                         ", not true or false; the switch is off.");
    }
    return false;
}

}  // namespace

SoundManager* SoundManager::InCharge() const {
    if (!duplicate) return nullptr;
    SoundManager* registered = Exists() ? Instance() : nullptr;
    return registered != this ? registered : nullptr;
}

void SoundManager::OnCreate() {
    if (!SetInstance()) {
        duplicate = true;
        engine::Log::Warning(std::string(kLogTag) + "Another SoundManager is in charge; '" + GetSceneObject().name +
                             "' hands its sounds to it and keeps no switches.");
        return;
    }
    if (soundInfos.empty()) {
        soundInfos = SoundTable::GetInstance(engine::TypeNameOf<SoundTable>())->soundInfos;
    }
    if (SaveManager* save = SaveManager::Instance()) {
        save->Register(*this);
    } else {
        engine::Log::Warning(std::string(kLogTag) + "There is no SaveManager; the switches are not kept.");
    }
    if (!LoadSave()) {
        isMusicOn = true;
        isSoundEffectsOn = true;
        isVibrationOn = true;
    }
    ApplyVibration();
}

bool SoundManager::LoadSave() {
    if (!SaveManager::Exists()) return false;
    const JSONNode member = SaveManager::Instance()->LoadSave(*this);
    if (member == nullptr) return false;
    if (!member.IsObject()) {
        DamagedSaveKeeper::KeepAside("SoundManager", std::string("The saved \"") + kSaveId + "\" is " +
                                                         member.ToString() +
                                                         ", not an object; every switch starts on.");
        return false;
    }
    isMusicOn = ReadSwitch(member, kMusicKey);
    isSoundEffectsOn = ReadSwitch(member, kSoundEffectsKey);
    isVibrationOn = ReadSwitch(member, kVibrationKey);
    return true;
}

nlohmann::ordered_json SoundManager::Save() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    values[kMusicKey] = isMusicOn;
    values[kSoundEffectsKey] = isSoundEffectsOn;
    values[kVibrationKey] = isVibrationOn;
    return values;
}

void SoundManager::OnStart() {
    if (duplicate) return;
    // Copied: a sound played here may not change the table, but a listener could.
    const std::vector<SoundInfo> table = soundInfos;
    for (const SoundInfo& info : table) {
        if (info.playAndLoopOnStart) Play(info.id, true, 0.0f);
    }
}

const SoundManager::SoundInfo* SoundManager::FindSoundInfo(const std::string& id) const {
    const auto found =
        std::find_if(soundInfos.begin(), soundInfos.end(), [&id](const SoundInfo& info) { return info.id == id; });
    return found != soundInfos.end() ? &*found : nullptr;
}

void SoundManager::Play(const std::string& id) { Play(id, false, 0.0f); }

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    if (duplicate) {
        if (SoundManager* manager = InCharge()) manager->Play(id, loop, playDelay);
        return;
    }
    const SoundInfo* found = FindSoundInfo(id);
    if (!found) {
        engine::Log::Error(std::string(kLogTag) + "There is no Sound Info with the given id: " + id);
        return;
    }
    const SoundInfo info = *found;
    if (info.type == SoundType::SoundEffect && !isSoundEffectsOn) return;
    if (info.type == SoundType::Music && !isMusicOn) return;

    engine::SceneObject* object = engine::SceneObject::Create(kObjectPrefix + id, &GetTransform());
    auto& source = object->AddComponent<SoundSource>();
    source.clip = info.audioClip;
    source.clipLength = info.clipLength;
    source.music = info.type == SoundType::Music;
    source.loop = loop;
    source.volume = info.clipVolume;
    (loop ? loopingAudioSources : playingAudioSources).push_back({info, engine::Handle<SoundSource>(&source)});
    source.Begin(engine::Time::UnscaledTime(), playDelay, output);
    if (source.HoldsChannel()) MusicStarted(source);
}

void SoundManager::MusicStarted(const SoundSource& started) {
    for (std::vector<PlayingSound>* list : {&playingAudioSources, &loopingAudioSources}) {
        for (PlayingSound& each : *list) {
            SoundSource* source = each.audioSource.Get();
            if (source && source != &started && source->HoldsChannel()) source->LoseChannel();
        }
    }
}

template <class Matches>
void SoundManager::StopWhere(std::vector<PlayingSound>& list, Matches matches) {
    // Taken out first, so a sound stopped here is never seen again while the rest go.
    std::vector<PlayingSound> stopped;
    std::erase_if(list, [&](const PlayingSound& each) {
        if (!matches(each.soundInfo)) return false;
        stopped.push_back(each);
        return true;
    });
    for (PlayingSound& each : stopped) {
        if (SoundSource* source = each.audioSource.Get()) {
            source->Stop(output);
            engine::Destroy(&source->GetSceneObject());
        }
    }
}

void SoundManager::Stop(const std::string& id) {
    const auto byId = [&id](const SoundInfo& info) { return info.id == id; };
    StopWhere(playingAudioSources, byId);
    StopWhere(loopingAudioSources, byId);
}

void SoundManager::Stop(SoundType type) {
    const auto byType = [type](const SoundInfo& info) { return info.type == type; };
    StopWhere(playingAudioSources, byType);
    StopWhere(loopingAudioSources, byType);
}

void SoundManager::PlayAtStart(SoundType type) {
    const std::vector<SoundInfo> table = soundInfos;
    for (const SoundInfo& info : table) {
        if (info.type == type) Play(info.id, true, 0.0f);
    }
}

bool SoundManager::IsPlaying(const std::string& id) const {
    const double now = engine::Time::UnscaledTime();
    for (const std::vector<PlayingSound>* list : {&playingAudioSources, &loopingAudioSources}) {
        for (const PlayingSound& each : *list) {
            const SoundSource* source = each.audioSource.Get();
            if (each.soundInfo.id == id && source && source->IsPlaying(now)) return true;
        }
    }
    return false;
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    if (SoundManager* manager = InCharge()) return manager->SetSoundTypeOnOff(type, isOn);
    if (type == SoundType::SoundEffect) {
        isSoundEffectsOn = isOn;
        return;
    }
    if (isMusicOn == isOn) return;
    isMusicOn = isOn;
    if (isOn) {
        PlayAtStart(SoundType::Music);
    } else {
        Stop(SoundType::Music);
    }
}

void SoundManager::SetVibrationOnOff(bool isOn) {
    if (SoundManager* manager = InCharge()) return manager->SetVibrationOnOff(isOn);
    isVibrationOn = isOn;
    ApplyVibration();
}

void SoundManager::ApplyVibration() {
    engine::IHaptics& haptics = engine::Engine::Current().Haptics();
    haptics.SetEnabled(isVibrationOn);
    hapticsSet = &haptics;
}

void SoundManager::OnUpdate() {
    if (duplicate) return;
    const double now = engine::Time::UnscaledTime();
    // A device opened after the start: the music that should be sounding starts there.
    if (output.Follow()) {
        for (std::vector<PlayingSound>* list : {&playingAudioSources, &loopingAudioSources}) {
            for (PlayingSound& each : *list) {
                if (SoundSource* source = each.audioSource.Get()) source->Replay(now, output);
            }
        }
    }
    if (&engine::Engine::Current().Haptics() != hapticsSet) ApplyVibration();

    for (std::vector<PlayingSound>* list : {&playingAudioSources, &loopingAudioSources}) {
        // By index: a source that starts may not add sounds, but stay safe if the list grows.
        for (size_t i = 0; i < list->size(); ++i) {
            const PlayingSound& each = (*list)[i];
            SoundSource* source = each.audioSource.Get();
            if (!source) continue;
            // A delayed effect that has not started when effects are switched off never does.
            if (!source->HasStarted() && each.soundInfo.type == SoundType::SoundEffect && !isSoundEffectsOn) {
                source->Stop(output);
                continue;
            }
            if (source->Advance(now, output) && source->HoldsChannel()) MusicStarted(*source);
        }
    }
    // Every one-shot sound that has ended goes, wherever it stands in the list.
    std::vector<engine::SceneObject*> ended;
    std::erase_if(playingAudioSources, [&](const PlayingSound& each) {
        const SoundSource* source = each.audioSource.Get();
        if (source && source->IsPlaying(now)) return false;
        if (source) ended.push_back(&source->GetSceneObject());
        return true;
    });
    // Looping sounds stay until stopped; only one that can no longer sound goes (its object
    // destroyed by someone else, or its music channel taken by another music).
    std::erase_if(loopingAudioSources, [&](const PlayingSound& each) {
        const SoundSource* source = each.audioSource.Get();
        if (source && source->IsPlaying(now)) return false;
        if (source) ended.push_back(&source->GetSceneObject());
        return true;
    });
    for (engine::SceneObject* object : ended) engine::Destroy(object);
}

void SoundManager::OnDestroy() {
    if (duplicate) return;
    // The music would otherwise go on with nobody to stop it.
    for (std::vector<PlayingSound>* list : {&playingAudioSources, &loopingAudioSources}) {
        for (PlayingSound& each : *list) {
            if (SoundSource* source = each.audioSource.Get()) source->Stop(output);
        }
    }
    Unregister();
}

}  // namespace Veltrasko
