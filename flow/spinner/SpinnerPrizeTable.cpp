#include "flow/spinner/SpinnerPrizeTable.h"

#include <algorithm>
#include <optional>

#include "engine/services/IResources.h"

namespace Veltrasko {

namespace {

using nlohmann::json;

std::optional<SpinnerPrizeModel> ReadPrize(ContentReader& reader, const json& value, const std::string& path) {
    if (!reader.Object(value, path)) return std::nullopt;
    reader.UnknownMembers(value, path, {"pType", "icon", "count", "angle", "chance"});
    SpinnerPrizeModel prize;
    bool ok = true;
    if (const json* type = reader.Member(value, path, "pType", true)) {
        std::string name;
        if (reader.String(*type, path + "/pType", "a prize type", name)) {
            if (auto parsed = SpinnerPrizeModel::PrizeTypeFromName(name)) {
                prize.pType = *parsed;
            } else {
                reader.Fault(path + "/pType", "unknown prize type " + ContentReader::Quoted(name) +
                                                  ": expected \"money\" or \"diamond\"");
                ok = false;
            }
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    if (const json* icon = reader.Member(value, path, "icon", true)) {
        ok = reader.String(*icon, path + "/icon", "a sprite name", prize.icon) && ok;
        if (ok && prize.icon.empty()) {
            reader.Fault(path + "/icon", "expected a sprite name, found \"\"");
            ok = false;
        }
    } else {
        ok = false;
    }
    if (const json* count = reader.Member(value, path, "count", true)) {
        ok = reader.Integer(*count, path + "/count", 1, prize.count) && ok;
    } else {
        ok = false;
    }
    if (const json* angle = reader.Member(value, path, "angle", true)) {
        if (reader.Integer(*angle, path + "/angle", 0, prize.angle)) {
            if (prize.angle >= 360) {
                reader.Fault(path + "/angle", "expected an angle below 360, found " + std::to_string(prize.angle));
                ok = false;
            }
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    if (const json* chance = reader.Member(value, path, "chance", true)) {
        if (reader.Number(*chance, path + "/chance", prize.chance)) {
            if (prize.chance < 0.0f) {
                reader.Fault(path + "/chance", "expected a weight of at least 0, found " + chance->dump());
                ok = false;
            }
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    return prize;
}

// The smallest gap, going round, between two of the angles.
int SmallestGap(std::vector<int> angles) {
    std::sort(angles.begin(), angles.end());
    int gap = 360;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const int next = i + 1 < angles.size() ? angles[i + 1] : angles.front() + 360;
        gap = std::min(gap, next - angles[i]);
    }
    return gap;
}

}  // namespace

bool SpinnerPrizeTable::Parse(const std::string& text, const std::string& file, std::vector<ContentError>& errors) {
    const std::size_t faultsBefore = errors.size();
    ContentReader reader(file, errors);
    const std::optional<json> document = reader.Parse(text);
    if (!document || !reader.Object(*document, "/")) return false;
    reader.UnknownMembers(*document, "", {"spinCost", "prizes"});

    int cost = spinCost;
    if (const json* member = reader.Member(*document, "", "spinCost", false)) {
        reader.Integer(*member, "/spinCost", 0, cost);
    }
    std::vector<SpinnerPrizeModel> read;
    if (const json* list = reader.Member(*document, "", "prizes", true)) {
        if (reader.ListOfAtMost(*list, "/prizes", "a list of prizes", kMaxPrizes, "prizes")) {
            if (list->empty()) reader.Fault("/prizes", "a wheel needs at least two prizes, found none");
            if (list->size() == 1) reader.Fault("/prizes", "a wheel needs at least two prizes, found one");
            float total = 0.0f;
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string path = "/prizes/" + std::to_string(i);
                std::optional<SpinnerPrizeModel> prize = ReadPrize(reader, (*list)[i], path);
                if (!prize) continue;
                for (std::size_t j = 0; j < read.size(); ++j) {
                    if (read[j].angle == prize->angle) {
                        reader.Fault(path + "/angle", "angle " + std::to_string(prize->angle) +
                                                          " is already the angle of a prize before it");
                    }
                }
                total += prize->chance;
                read.push_back(*prize);
            }
            if (read.size() == list->size() && read.size() >= 2) {
                if (!(total > 0.0f)) reader.Fault("/prizes", "the chances add up to 0: no prize could ever be won");
                std::vector<int> angles;
                for (const SpinnerPrizeModel& prize : read) angles.push_back(prize.angle);
                if (const int gap = SmallestGap(angles); gap > 0 && gap < kMinAngleGap) {
                    reader.Fault("/prizes", "two prizes stand " + std::to_string(gap) + " degrees apart; at least " +
                                                std::to_string(kMinAngleGap) + " are needed for their slots");
                }
            }
        }
    }
    if (errors.size() != faultsBefore) return false;
    spinCost = cost;
    prizes = std::move(read);
    return true;
}

bool SpinnerPrizeTable::Load(engine::IResources& resources, std::vector<ContentError>& errors) {
    ContentFolder folder(resources);
    const ContentText text = folder.Read(kResource);
    if (!text.text) {
        errors.push_back({folder.Shown(kResource), "/", text.failure});
        return false;
    }
    return Parse(*text.text, folder.Shown(kResource), errors);
}

}  // namespace Veltrasko
