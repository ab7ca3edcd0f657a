#include "app/lab/LabScenario.h"

namespace {

using nlohmann::json;

bool ReadVec3(const json& value, const std::string& path, glm::vec3& out, std::vector<std::string>& errors) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        errors.push_back(path + ": expected [x, y, z]");
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

bool ReadInt(const json& value, const std::string& path, int& out, std::vector<std::string>& errors, int minimum) {
    if (!value.is_number_integer() || value.get<long long>() < minimum) {
        errors.push_back(path + ": expected a whole number of at least " + std::to_string(minimum));
        return false;
    }
    out = value.get<int>();
    return true;
}

bool ReadBool(const json& value, const std::string& path, bool& out, std::vector<std::string>& errors) {
    if (!value.is_boolean()) {
        errors.push_back(path + ": expected true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}

void ReadDrop(const json& drop, const std::string& path, LabScenario& scenario, std::vector<std::string>& errors) {
    if (!drop.is_object()) {
        errors.push_back(path + ": expected an object");
        return;
    }
    LabDrop result;
    if (!drop.contains("spawn")) {
        errors.push_back(path + "/spawn: missing");
    } else {
        ReadInt(drop["spawn"], path + "/spawn", result.spawn, errors, 0);
    }
    int places = 0;
    if (drop.contains("between")) {
        ++places;
        result.place = LabDrop::Place::Between;
        const json& between = drop["between"];
        if (!between.is_array() || between.size() != 2) {
            errors.push_back(path + "/between: expected two queue indices");
        } else {
            ReadInt(between[0], path + "/between/0", result.first, errors, 0);
            ReadInt(between[1], path + "/between/1", result.second, errors, 0);
        }
    }
    for (const char* end : {"head", "tail"}) {
        if (!drop.contains(end)) continue;
        ++places;
        bool value = false;
        if (ReadBool(drop[end], path + "/" + end, value, errors) && !value) {
            errors.push_back(path + "/" + end + ": only true makes sense here");
        }
        result.place = std::string(end) == "head" ? LabDrop::Place::Head : LabDrop::Place::Tail;
    }
    if (drop.contains("at")) {
        ++places;
        result.place = LabDrop::Place::At;
        ReadVec3(drop["at"], path + "/at", result.at, errors);
    }
    if (places != 1) errors.push_back(path + ": give exactly one of \"between\", \"head\", \"tail\" or \"at\"");
    scenario.drops.push_back(result);
}

}  // namespace

std::optional<LabScenario> LabScenario::Parse(const json& document, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    if (!document.is_object()) {
        errors.push_back("/: a scenario is a JSON object");
        return std::nullopt;
    }
    LabScenario scenario;
    static const char* const known[] = {"level", "subLevelIndex", "layout", "path", "tutorial", "seed", "spawnColors",
                                        "drops"};
    for (const auto& [key, value] : document.items()) {
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
            std::end(known)) {
            errors.push_back("/" + key + ": unknown member");
        }
    }
    if (!document.contains("level")) {
        errors.push_back("/level: missing");
    } else {
        scenario.level = document["level"];
    }
    if (document.contains("subLevelIndex")) ReadInt(document["subLevelIndex"], "/subLevelIndex", scenario.subLevelIndex, errors, 0);
    if (document.contains("layout")) {
        if (!document["layout"].is_string()) {
            errors.push_back("/layout: expected a layout name");
        } else {
            scenario.layout = document["layout"].get<std::string>();
        }
    }
    if (document.contains("path")) {
        const json& path = document["path"];
        if (!path.is_object()) {
            errors.push_back("/path: expected an object");
        } else {
            if (path.contains("points")) {
                const json& points = path["points"];
                if (!points.is_array()) {
                    errors.push_back("/path/points: expected a list of [x, y, z]");
                } else {
                    std::vector<glm::vec3> read;
                    for (size_t i = 0; i < points.size(); ++i) {
                        glm::vec3 p;
                        if (ReadVec3(points[i], "/path/points/" + std::to_string(i), p, errors)) read.push_back(p);
                    }
                    scenario.pathPoints = read;
                }
            }
            if (path.contains("spacing")) {
                if (!path["spacing"].is_number()) {
                    errors.push_back("/path/spacing: expected a number");
                } else {
                    scenario.pathSpacing = path["spacing"].get<float>();
                }
            }
        }
    }
    if (document.contains("tutorial")) {
        const json& tutorial = document["tutorial"];
        if (!tutorial.is_object()) {
            errors.push_back("/tutorial: expected an object");
        } else {
            if (tutorial.contains("firstStickmanPlaceCompleted")) {
                ReadBool(tutorial["firstStickmanPlaceCompleted"], "/tutorial/firstStickmanPlaceCompleted",
                         scenario.firstStickmanPlaceCompleted, errors);
            }
            if (tutorial.contains("secondStickmanPlaceCompleted")) {
                ReadBool(tutorial["secondStickmanPlaceCompleted"], "/tutorial/secondStickmanPlaceCompleted",
                         scenario.secondStickmanPlaceCompleted, errors);
            }
        }
    }
    if (document.contains("seed")) {
        if (!document["seed"].is_number_unsigned()) {
            errors.push_back("/seed: expected a whole number of at least 0");
        } else {
            scenario.seed = document["seed"].get<uint64_t>();
        }
    }
    if (document.contains("spawnColors")) {
        const json& colours = document["spawnColors"];
        if (!colours.is_array()) {
            errors.push_back("/spawnColors: expected a list of colour names");
        } else {
            for (size_t i = 0; i < colours.size(); ++i) {
                const std::string path = "/spawnColors/" + std::to_string(i);
                const auto colour = colours[i].is_string()
                                        ? Veltrasko::ParseStickmanColor(colours[i].get<std::string>())
                                        : std::nullopt;
                if (!colour) {
                    errors.push_back(path + ": unknown colour " + colours[i].dump());
                } else {
                    scenario.spawnColors.push_back(*colour);
                }
            }
        }
    }
    if (!document.contains("drops")) {
        errors.push_back("/drops: missing (an empty list plays no drop)");
    } else if (!document["drops"].is_array()) {
        errors.push_back("/drops: expected a list of drops");
    } else {
        const json& drops = document["drops"];
        for (size_t i = 0; i < drops.size(); ++i) ReadDrop(drops[i], "/drops/" + std::to_string(i), scenario, errors);
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    return scenario;
}
