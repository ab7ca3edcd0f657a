#include "app/lab/LabRecorder.h"

#include <any>
#include <memory>

#include "engine/time/Time.h"
#include "framework/GameConstants.h"
#include "puzzle/content/TargetGroups.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/Stickman.h"

using nlohmann::json;
using namespace Veltrasko;

json LabRecorder::DescribeStickman(const EventParam::ComponentHandle& slot) const {
    const Stickman* stickman = dynamic_cast<const Stickman*>(slot.Get());
    if (!stickman) return nullptr;
    const int index = queue ? queue->IndexOf(stickman) : -1;
    return {{"index", index}, {"color", std::string(StickmanColorName(stickman->GetColor()))}};
}

void LabRecorder::Record(std::string_view name, const EventParam& param) {
    json event = {{"name", std::string(name)}};
    if (param.model) event["model"] = true;
    if (param.paramObj) event["paramObj"] = param.paramObj->name;
    if (param.paramInt != 0) event["paramInt"] = param.paramInt;
    if (param.paramFloat != 0.0f) event["paramFloat"] = param.paramFloat;
    if (param.paramStr && !param.paramStr->empty()) event["paramStr"] = *param.paramStr;
    if (param.paramType) event["paramType"] = param.paramType->name();
    if (param.paramBool) event["paramBool"] = true;
    if (param.paramDictionary) event["paramDictionary"] = param.paramDictionary->size();
    if (param.vectorList) event["vectorList"] = param.vectorList->size();
    // The puzzle's slots keep the names its events had when they carried puzzle types.
    if (param.paramComponent) event["paramStickman"] = DescribeStickman(param.paramComponent);
    if (param.componentList) {
        json list = json::array();
        for (const auto& stickman : *param.componentList) list.push_back(DescribeStickman(stickman));
        event["stickmanList"] = list;
    }
    if (const auto* targets = std::any_cast<std::shared_ptr<TargetGroups>>(&param.paramPayload); targets && *targets) {
        json groups = json::object();
        for (const auto& [group, colors] : **targets) groups[group] = colors.size();
        event["paramTargetDictionary"] = groups;
    }
    // Red (0) is the empty value of the colour slot, so the one event that always
    // carries a colour shows it even then.
    if (param.paramColor != 0 || name == LEVEL_EVENTS::UPDATE_TARGET_UI) {
        event["paramStickmanColor"] = std::string(StickmanColorName(static_cast<StickmanColor>(param.paramColor)));
    }
    if (name == LEVEL_EVENTS::LEVEL_COMPLETED || name == LEVEL_EVENTS::LEVEL_FAILED) {
        results.push_back({{"name", std::string(name)}, {"afterDrops", dropsPlayed}});
    }
    events.push_back(event);
    lastPublicationFrame = engine::Time::FrameCount();
}
