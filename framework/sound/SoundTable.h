#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "framework/SingletonAsset.h"
#include "framework/sound/SoundManager.h"

namespace Veltrasko {

// The game's sound table, read from "settings/SoundTable.json" in the content folder:
//
//   {"soundInfos": [{"id": "insert", "audioClip": "insert", "clipLength": 0.42, "type": 0,
//                    "playAndLoopOnStart": false, "clipVolume": 1.0}, ...]}
//
// `id` is what the game asks for, `audioClip` the clip's name on the audio service (the file
// "<audioClip>.wav" of the sounds folder) and `clipLength` its length in seconds; `type` is 0
// for an effect and 1 for music. `id`, `audioClip` and a positive `clipLength` are required;
// the rest default as in SoundManager::SoundInfo. An entry that breaks these rules is left out
// with an error naming it; a volume outside 0..1 is clamped with a warning, and an id listed
// twice is warned about (the first entry is the one played).
class SoundTable : public SingletonAsset<SoundTable> {
public:
    static constexpr const char* kLogTag = "[SoundTable] ";

    std::vector<SoundManager::SoundInfo> soundInfos;

    void LoadFrom(const nlohmann::json& json) override;
};

}  // namespace Veltrasko
