#include "app/lab/LabRecorder.h"

#include "engine/time/Time.h"
#include "framework/GameConstants.h"
#include "framework/TargetGroups.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/Stickman.h"

using nlohmann::json;
using namespace Veltrasko;

json LabRecorder::DescribeStickman(const engine::Handle<Stickman>& stickman) const {
    if (!stickman) return nullptr;
    const int index = queue ? queue->IndexOf(stickman.Get()) : -1;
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
    if (param.paramStickman) event["paramStickman"] = DescribeStickman(param.paramStickman);
    if (param.stickmanList) {
        json list = json::array();
        for (const auto& stickman : *param.stickmanList) list.push_back(DescribeStickman(stickman));
        event["stickmanList"] = list;
    }
    if (param.paramTargetDictionary) {
        json groups = json::object();
        for (const auto& [group, colors] : *param.paramTargetDictionary) groups[group] = colors.size();
        event["paramTargetDictionary"] = groups;
    }
    // Red is the empty value of the colour slot, so the one event that always
    // carries a colour shows it even then.
    if (param.paramStickmanColor != StickmanColor::Red || name == LEVEL_EVENTS::UPDATE_TARGET_UI) {
        event["paramStickmanColor"] = std::string(StickmanColorName(param.paramStickmanColor));
    }
    if (name == LEVEL_EVENTS::LEVEL_COMPLETED || name == LEVEL_EVENTS::LEVEL_FAILED) {
        results.push_back({{"name", std::string(name)}, {"afterDrops", dropsPlayed}});
    }
    events.push_back(event);
    lastPublicationFrame = engine::Time::FrameCount();
}
