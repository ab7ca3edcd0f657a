#include "flow/wallet/ElapsedTimeModel.h"

#include <climits>

namespace Veltrasko {

int ElapsedTimeModel::PeriodSeconds() const {
    if (minuteOffset <= 0) return 0;
    return minuteOffset > INT_MAX / 60 ? INT_MAX : minuteOffset * 60;
}

nlohmann::ordered_json ElapsedTimeModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["typeName"] = typeName;
    json["minuteOffset"] = minuteOffset;
    json["registeredDateTime"] = registeredDateTime;
    json["totalElapsedTime"] = totalElapsedTime;
    json["remainingTime"] = remainingTime;
    json["timeCompleted"] = timeCompleted;
    return json;
}

std::optional<ElapsedTimeModel> ElapsedTimeModel::FromNode(const JSONNode& node,
                                                           const std::function<void(const std::string&)>& onDamaged) {
    if (!node.IsObject()) return std::nullopt;
    // A record rebuilt from its text, as the other modules read theirs.
    const std::optional<JSONNode> record = JSONNode::Parse(node.ToString());
    if (!record || !record->IsObject()) return std::nullopt;
    const JSONNode& json = *record;
    auto damaged = [&](const char* name) {
        if (onDamaged) onDamaged(name);
    };

    ElapsedTimeModel model;
    if (json.HasKey("typeName")) {
        if (json["typeName"].IsString())
            model.typeName = json["typeName"].Value();
        else
            damaged("typeName");
    }
    auto readCount = [&](const char* name, int& into, bool mayBeNegative) {
        if (!json.HasKey(name) || json[name].IsNull()) return;
        const JSONNode value = json[name];
        if (!value.IsNumber() || (!mayBeNegative && value.AsDouble() < 0.0)) {
            damaged(name);
            return;
        }
        into = value.AsInt();
    };
    readCount("minuteOffset", model.minuteOffset, false);
    if (json.HasKey("registeredDateTime") && !json["registeredDateTime"].IsNull()) {
        if (json["registeredDateTime"].IsString())
            model.registeredDateTime = json["registeredDateTime"].Value();
        else
            damaged("registeredDateTime");
    }
    readCount("totalElapsedTime", model.totalElapsedTime, false);
    readCount("remainingTime", model.remainingTime, true);
    if (json.HasKey("timeCompleted") && !json["timeCompleted"].IsNull()) {
        if (json["timeCompleted"].IsBoolean())
            model.timeCompleted = json["timeCompleted"].AsBool();
        else
            damaged("timeCompleted");
    }
    return model;
}

}  // namespace Veltrasko
