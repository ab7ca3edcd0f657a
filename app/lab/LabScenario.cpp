#include "app/lab/LabScenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "puzzle/content/ContentReader.h"

namespace {

using nlohmann::json;
using Veltrasko::ContentReader;

// The cast drops the decimals that std::to_string gives a float: 1000.0f reads "1000 units", not
// "1000.000000 units".
std::string Units(float value) { return std::to_string(static_cast<int>(value)) + " units"; }

// Finite and within the lab's world, so that screen points made from it stay sane.
bool Near(const glm::vec3& point) {
    return std::all_of(&point.x, &point.x + 3,
                       [](float c) { return std::isfinite(c) && std::abs(c) <= LabScenario::kMaxCoordinate; });
}

// Points and spacing are read independently: a fault in one does not keep the other from being
// checked. Whatever is absent or refused leaves its optional unset.
void ReadPath(ContentReader& reader, const json& path, LabScenario& scenario) {
    if (const json* points = reader.Member(path, "/path", "points", false)) {
        std::vector<glm::vec3> read;
        if (reader.Vec3List(*points, "/path/points", read)) {
            // Sums the straight legs between neighbours: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 =
            // 7, and fewer than two points give 0. A NaN sum would slip past the `>` test, so the
            // chain below must test the coordinates before the length.
            float length = 0.0f;
            for (size_t i = 1; i < read.size(); ++i) length += glm::distance(read[i - 1], read[i]);
            if (read.size() > LabScenario::kMaxPathPoints) {
                reader.Fault("/path/points", "at most " + std::to_string(LabScenario::kMaxPathPoints) +
                                                 " points, found " + std::to_string(read.size()));
            } else if (!std::all_of(read.begin(), read.end(), Near)) {
                reader.Fault("/path/points",
                             "every point must lie within " + Units(LabScenario::kMaxCoordinate) + " of the origin");
            } else if (length > LabScenario::kMaxPathLength) {
                reader.Fault("/path/points", "the path may be at most " + Units(LabScenario::kMaxPathLength) +
                                                 " long, found " + std::to_string(length));
            } else {
                scenario.pathPoints = std::move(read);
            }
        }
    }
    if (const json* spacing = reader.Member(path, "/path", "spacing", false)) {
        float value = 0.0f;
        // Any spacing is allowed (a broken one shows how the queue copes) as long as it is a number.
        if (reader.Number(*spacing, "/path/spacing", value)) {
            // A JSON number such as 1e39 fits a double but not a float, whose largest value is
            // about 3.4e38, so the check is made on the float.
            if (std::isfinite(value)) {
                scenario.pathSpacing = value;
            } else {
                reader.Fault("/path/spacing", "beyond the range of a float: " + spacing->dump());
            }
        }
    }
}

void ReadDrop(ContentReader& reader, const json& drop, const std::string& path, LabScenario& scenario) {
    if (!reader.Object(drop, path)) return;
    reader.UnknownMembers(drop, path, {"spawn", "between", "head", "tail", "at"});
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
        if (reader.Vec3(*at, path + "/at", result.at) && !Near(result.at)) {
            reader.Fault(path + "/at",
                         "a point within " + Units(LabScenario::kMaxCoordinate) + " of the origin is needed");
        }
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
    if (const json* level = reader.Member(document, "", "level", true)) {
        if (level->is_string()) {
            scenario.levelName = level->get<std::string>();
            if (scenario.levelName.empty()) reader.Fault("/level", "a level name cannot be empty");
        } else if (level->is_object()) {
            scenario.level = *level;
        } else {
            reader.Expected(*level, "/level", "a level document or the name of a level of the content");
        }
    }
    if (const json* index = reader.Member(document, "", "subLevelIndex", false)) {
        reader.Integer(*index, "/subLevelIndex", 0, scenario.subLevelIndex);
    }
    if (const json* layout = reader.Member(document, "", "layout", false)) {
        std::string name;
        if (reader.String(*layout, "/layout", "a layout name", name)) {
            // The name becomes a file name under the content's layouts, so it stays inside that folder.
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '_' || c == '-';
            });
            if (plain) {
                scenario.layout = name;
            } else {
                reader.Fault("/layout", ContentReader::Quoted(name) +
                                            " is not a plain layout name (letters, digits, '_' and '-')");
            }
        }
    }
    if (const json* path = reader.Member(document, "", "path", false); path && reader.Object(*path, "/path")) {
        reader.UnknownMembers(*path, "/path", {"points", "spacing"});
        ReadPath(reader, *path, scenario);
    }
    if (const json* tutorial = reader.Member(document, "", "tutorial", false);
        tutorial && reader.Object(*tutorial, "/tutorial")) {
        reader.UnknownMembers(*tutorial, "/tutorial", {"firstStickmanPlaceCompleted", "secondStickmanPlaceCompleted"});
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
        if (drops->size() > LabScenario::kMaxDrops) {
            reader.Fault("/drops", "at most " + std::to_string(LabScenario::kMaxDrops) + " drops, found " +
                                       std::to_string(drops->size()));
            return scenario;
        }
        for (size_t i = 0; i < drops->size(); ++i) {
            ReadDrop(reader, (*drops)[i], "/drops/" + std::to_string(i), scenario);
        }
    }
    return scenario;
}

}  // namespace

// Adds to `errors` without clearing it. The result depends on the local `faults` alone, so entries
// already in `errors` do not cause a refusal.
std::optional<LabScenario> LabScenario::Parse(const json& document, std::vector<std::string>& errors) {
    std::vector<Veltrasko::ContentError> faults;
    // The lab names the scenario file once above its list of faults, so each fault is only "path: message".
    ContentReader reader("scenario", faults);
    std::optional<LabScenario> scenario = ReadScenario(reader, document);
    for (const auto& fault : faults) errors.push_back(fault.path + ": " + fault.message);
    if (!faults.empty()) return std::nullopt;
    return scenario;
}
