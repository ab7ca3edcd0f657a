#include "app/lab/LabScenario.h"

#include "puzzle/ContentReader.h"

namespace {

using nlohmann::json;
using Veltrasko::ContentReader;

void ReadDrop(ContentReader& reader, const json& drop, const std::string& path, LabScenario& scenario) {
    if (!reader.Object(drop, path)) return;
    LabDrop result;
    if (const json* spawn = reader.Member(drop, path, "spawn", true)) {
        reader.Integer(*spawn, path + "/spawn", 0, result.spawn);
    }
    int places = 0;
    if (const json* between = reader.Member(drop, path, "between", false)) {
        ++places;
        result.place = LabDrop::Place::Between;
        if (!between->is_array()) {
            reader.Expected(*between, path + "/between", "two queue indices");
        } else if (between->size() != 2) {
            reader.Fault(path + "/between", "expected two queue indices, found " + std::to_string(between->size()));
        } else {
            reader.Integer((*between)[0], path + "/between/0", 0, result.first);
            reader.Integer((*between)[1], path + "/between/1", 0, result.second);
        }
    }
    for (const char* end : {"head", "tail"}) {
        const json* flag = reader.Member(drop, path, end, false);
        if (!flag) continue;
        ++places;
        bool value = false;
        if (reader.Bool(*flag, path + "/" + end, value) && !value) {
            reader.Fault(path + "/" + end, "only true makes sense here");
        }
        result.place = std::string(end) == "head" ? LabDrop::Place::Head : LabDrop::Place::Tail;
    }
    if (const json* at = reader.Member(drop, path, "at", false)) {
        ++places;
        result.place = LabDrop::Place::At;
        reader.Vec3(*at, path + "/at", result.at);
    }
    if (places != 1) reader.Fault(path, "give exactly one of \"between\", \"head\", \"tail\" or \"at\"");
    scenario.drops.push_back(result);
}

std::optional<LabScenario> ReadScenario(ContentReader& reader, const json& document) {
    if (!reader.Object(document, "/")) return std::nullopt;
    LabScenario scenario;
    reader.UnknownMembers(document, "",
                          {"level", "subLevelIndex", "layout", "path", "tutorial", "seed", "spawnColors", "drops"});
    // The level is checked later by the level catalogue, with the level's own messages.
    if (const json* level = reader.Member(document, "", "level", true)) scenario.level = *level;
    if (const json* index = reader.Member(document, "", "subLevelIndex", false)) {
        reader.Integer(*index, "/subLevelIndex", 0, scenario.subLevelIndex);
    }
    if (const json* layout = reader.Member(document, "", "layout", false)) {
        reader.String(*layout, "/layout", "a layout name", scenario.layout);
    }
    if (const json* path = reader.Member(document, "", "path", false); path && reader.Object(*path, "/path")) {
        if (const json* points = reader.Member(*path, "/path", "points", false)) {
            std::vector<glm::vec3> read;
            if (reader.Vec3List(*points, "/path/points", read)) scenario.pathPoints = std::move(read);
        }
        if (const json* spacing = reader.Member(*path, "/path", "spacing", false)) {
            float value = 0.0f;
            if (reader.Number(*spacing, "/path/spacing", value)) scenario.pathSpacing = value;
        }
    }
    if (const json* tutorial = reader.Member(document, "", "tutorial", false);
        tutorial && reader.Object(*tutorial, "/tutorial")) {
        if (const json* first = reader.Member(*tutorial, "/tutorial", "firstStickmanPlaceCompleted", false)) {
            reader.Bool(*first, "/tutorial/firstStickmanPlaceCompleted", scenario.firstStickmanPlaceCompleted);
        }
        if (const json* second = reader.Member(*tutorial, "/tutorial", "secondStickmanPlaceCompleted", false)) {
            reader.Bool(*second, "/tutorial/secondStickmanPlaceCompleted", scenario.secondStickmanPlaceCompleted);
        }
    }
    if (const json* seed = reader.Member(document, "", "seed", false)) {
        // A seed takes the whole unsigned 64-bit range, wider than the reader's whole numbers.
        if (seed->is_number_unsigned()) {
            scenario.seed = seed->get<uint64_t>();
        } else if (seed->is_number_integer()) {
            reader.Fault("/seed", "expected a whole number of at least 0, found " + seed->dump());
        } else {
            reader.Expected(*seed, "/seed", "a whole number of at least 0");
        }
    }
    if (const json* colours = reader.Member(document, "", "spawnColors", false)) {
        reader.Colors(*colours, "/spawnColors", scenario.spawnColors);
    }
    if (const json* drops = reader.Member(document, "", "drops", false); !drops) {
        reader.Fault("/drops", "missing (an empty list plays no drop)");
    } else if (reader.List(*drops, "/drops", "a list of drops")) {
        for (size_t i = 0; i < drops->size(); ++i) {
            ReadDrop(reader, (*drops)[i], "/drops/" + std::to_string(i), scenario);
        }
    }
    return scenario;
}

}  // namespace

std::optional<LabScenario> LabScenario::Parse(const json& document, std::vector<std::string>& errors) {
    std::vector<Veltrasko::ContentError> faults;
    // The lab names the scenario file once above its list of faults, so each fault is only "path: message".
    ContentReader reader("scenario", faults);
    std::optional<LabScenario> scenario = ReadScenario(reader, document);
    for (const auto& fault : faults) errors.push_back(fault.path + ": " + fault.message);
    if (!faults.empty()) return std::nullopt;
    return scenario;
}
