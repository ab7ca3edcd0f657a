#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "framework/BaseModel.h"
#include "framework/GameConstants.h"
#include "framework/TargetGroups.h"

namespace engine {
class SceneObject;
}

namespace Veltrasko {

// Defined by the puzzle; the framework only stores and copies handles to it.
class Stickman;

// The payload of every event: one slot of each kind, each event fills the few it needs and
// leaves the rest empty. One instance per publication, shared by all of its listeners.
struct EventParam {
    using Dictionary = std::map<std::string, std::any>;
    using DictionaryPtr = std::shared_ptr<Dictionary>;
    using StickmanHandle = engine::Handle<Stickman>;
    using StickmanList = std::vector<StickmanHandle>;

    // ---- Slots (each shown at its empty value) -------------------------------
    std::shared_ptr<BaseModel> model;
    engine::Handle<engine::SceneObject> paramObj;
    int32_t paramInt = 0;
    float paramFloat = 0.0f;
    std::optional<std::string> paramStr;
    const std::type_info* paramType = nullptr;
    bool paramBool = false;
    DictionaryPtr paramDictionary;
    std::optional<std::vector<glm::vec3>> vectorList;
    StickmanHandle paramStickman;
    std::optional<StickmanList> stickmanList;
    std::shared_ptr<TargetGroups> paramTargetDictionary;
    StickmanColor paramStickmanColor = StickmanColor::Red;

    // ---- Construction --------------------------------------------------------
    // Every slot empty.
    EventParam() = default;
    // Only the dictionary set.
    explicit EventParam(DictionaryPtr paramDictionary);
    // Only the colour set.
    explicit EventParam(StickmanColor paramStickmanColor);
    // The slots in this order; paramStr defaults to "" here, and paramStickmanColor stays Red.
    EventParam(std::shared_ptr<BaseModel> model, engine::Handle<engine::SceneObject> paramObj = {},
               int32_t paramInt = 0, float paramFloat = 0.0f, std::optional<std::string> paramStr = std::string(),
               const std::type_info* paramType = nullptr, DictionaryPtr paramDictionary = nullptr,
               std::optional<std::vector<glm::vec3>> vectorList = std::nullopt, bool paramBool = false,
               StickmanHandle paramStickman = {}, std::optional<StickmanList> stickmanList = std::nullopt,
               std::shared_ptr<TargetGroups> paramTargetDictionary = nullptr);
};

}  // namespace Veltrasko
