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

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Veltrasko {

// The payload of every event: one slot of each kind, each event fills the few it needs and
// leaves the rest empty. One instance per publication, shared by all of its listeners.
// Which slots an event uses, and as what, is said by the typed Publish.../On... pair of the layer
// that publishes it (framework/popups/PopupEvents.h, puzzle/PuzzleEvents.h); the slots themselves
// name no game type.
struct EventParam {
    using Dictionary = std::map<std::string, std::any>;
    using DictionaryPtr = std::shared_ptr<Dictionary>;
    using ComponentHandle = engine::Handle<engine::Component>;
    using ComponentList = std::vector<ComponentHandle>;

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
    // A component the event is about (the puzzle puts a stickman here).
    ComponentHandle paramComponent;
    // Components the event is about, in the publisher's order.
    std::optional<ComponentList> componentList;
    // A value of the publisher's type (the puzzle puts its target groups here).
    std::any paramPayload;
    // A colour as its number (the puzzle's StickmanColor).
    int32_t paramColor = 0;

    // ---- Construction --------------------------------------------------------
    // Every slot empty.
    EventParam() = default;
    // Only the dictionary set.
    explicit EventParam(DictionaryPtr paramDictionary);
    // The slots in this order; paramStr defaults to "" here, and paramColor stays 0.
    EventParam(std::shared_ptr<BaseModel> model, engine::Handle<engine::SceneObject> paramObj = {},
               int32_t paramInt = 0, float paramFloat = 0.0f, std::optional<std::string> paramStr = std::string(),
               const std::type_info* paramType = nullptr, DictionaryPtr paramDictionary = nullptr,
               std::optional<std::vector<glm::vec3>> vectorList = std::nullopt, bool paramBool = false,
               ComponentHandle paramComponent = {}, std::optional<ComponentList> componentList = std::nullopt,
               std::any paramPayload = {});
};

}  // namespace Veltrasko
