#include "framework/sound/SoundTable.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace Veltrasko {

namespace {

// "entry 3 (\"coin\")", or "entry 3" while the id is unknown.
std::string EntryName(size_t index, const std::string& id) {
    std::string name = "entry " + std::to_string(index);
    if (!id.empty()) name += " (\"" + id + "\")";
    return name;
}

// The entry as a record, or nullopt with the reason in *fault.
std::optional<SoundManager::SoundInfo> ReadEntry(const nlohmann::json& entry, size_t index, std::string* fault) {
    using SoundInfo = SoundManager::SoundInfo;
    using SoundType = SoundManager::SoundType;
    if (!entry.is_object()) {
        *fault = EntryName(index, "") + " is not an object";
        return std::nullopt;
    }
    SoundInfo info;
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
        *fault = EntryName(index, "") + " has no \"id\" text";
        return std::nullopt;
    }
    info.id = id->get<std::string>();
    const std::string name = EntryName(index, info.id);
    const auto clip = entry.find("audioClip");
    if (clip == entry.end() || !clip->is_string() || clip->get<std::string>().empty()) {
        *fault = name + " has no \"audioClip\" text";
        return std::nullopt;
    }
    info.audioClip = clip->get<std::string>();
    const auto length = entry.find("clipLength");
    if (length == entry.end() || !length->is_number() || !(length->get<double>() > 0.0)) {
        *fault = name + " has no positive \"clipLength\"";
        return std::nullopt;
    }
    info.clipLength = length->get<float>();
    if (const auto type = entry.find("type"); type != entry.end()) {
        if (!type->is_number_integer() || (type->get<int>() != static_cast<int>(SoundType::SoundEffect) &&
                                           type->get<int>() != static_cast<int>(SoundType::Music))) {
            *fault = name + " has a \"type\" that is neither 0 (effect) nor 1 (music)";
            return std::nullopt;
        }
        info.type = static_cast<SoundType>(type->get<int>());
    }
    if (const auto start = entry.find("playAndLoopOnStart"); start != entry.end()) {
        if (!start->is_boolean()) {
            *fault = name + " has a \"playAndLoopOnStart\" that is no boolean";
            return std::nullopt;
        }
        info.playAndLoopOnStart = start->get<bool>();
    }
    if (const auto volume = entry.find("clipVolume"); volume != entry.end()) {
        if (!volume->is_number()) {
            *fault = name + " has a \"clipVolume\" that is no number";
            return std::nullopt;
        }
        const float value = volume->get<float>();
        info.clipVolume = std::clamp(value, 0.0f, 1.0f);
        if (info.clipVolume != value) {
            engine::Log::Warning(std::string(SoundTable::kLogTag) + name + ": \"clipVolume\" " + std::to_string(value) +
                                 " is outside 0..1 and is taken as " + std::to_string(info.clipVolume) + ".");
        }
    }
    return info;
}

}  // namespace

void SoundTable::LoadFrom(const nlohmann::json& json) {
    const auto list = json.is_object() ? json.find("soundInfos") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        engine::Log::Error(std::string(kLogTag) + "The table has no \"soundInfos\" list; no sound can be played.");
        return;
    }
    std::set<std::string> seen;
    for (size_t index = 0; index < list->size(); ++index) {
        std::string fault;
        std::optional<SoundManager::SoundInfo> info = ReadEntry((*list)[index], index, &fault);
        if (!info) {
            engine::Log::Error(std::string(kLogTag) + "Left out " + fault + ".");
            continue;
        }
        if (!seen.insert(info->id).second) {
            engine::Log::Warning(std::string(kLogTag) + "The id \"" + info->id + "\" is listed more than once; " +
                                 EntryName(index, info->id) + " is never played.");
        }
        soundInfos.push_back(std::move(*info));
    }
}

}  // namespace Veltrasko
