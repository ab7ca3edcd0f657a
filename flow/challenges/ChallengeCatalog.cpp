#include "flow/challenges/ChallengeCatalog.h"

#include <optional>
#include <set>

#include "engine/runtime/Engine.h"
#include "puzzle/content/LevelCatalog.h"

namespace Veltrasko {

namespace {

using nlohmann::json;

constexpr const char* kLevelMember = "level";

}  // namespace

std::string ChallengeCatalog::ChallengeResourceName(const std::string& name) { return "challenges/" + name + ".json"; }

ChallengeCatalog ChallengeCatalog::Load(engine::IResources& resources) {
    ChallengeCatalog catalog;
    ContentFolder folder(resources);
    const std::string indexFile = folder.Shown(kIndexResource);
    ContentText index = folder.Read(kIndexResource);
    if (!index.text) {
        catalog.errors.push_back({indexFile, "/", "cannot read the challenge index: " + index.failure});
        return catalog;
    }
    ContentReader reader(indexFile, catalog.errors);
    std::optional<json> document = reader.Parse(*index.text);
    if (!document || !reader.Object(*document, "/")) return catalog;
    reader.UnknownMembers(*document, "", {"challenges"});
    const json* names = reader.Member(*document, "", "challenges", true);
    if (!names ||
        !reader.ListOfAtMost(*names, "/challenges", "a list of challenge names", kMaxChallenges, "challenges")) {
        return catalog;
    }
    std::set<std::string> listed;
    for (size_t i = 0; i < names->size(); ++i) {
        const std::string path = "/challenges/" + std::to_string(i);
        std::string name;
        if (!reader.String((*names)[i], path, "a challenge name", name)) continue;
        if (const std::string unsafe = ContentFolder::UnsafeNameReason(name); !unsafe.empty()) {
            reader.Fault(path, ContentReader::Quoted(name) + " is " + unsafe);
            continue;
        }
        if (!listed.insert(name).second) {
            reader.Fault(path, ContentReader::Quoted(name) + " is listed twice");
            continue;
        }
        const std::string resource = ChallengeResourceName(name);
        ContentText text = folder.Read(resource);
        if (!text.text) {
            reader.Fault(path, "cannot read challenge file " + folder.Shown(resource) + ": " + text.failure);
            continue;
        }
        const std::string file = folder.Shown(resource);
        if (std::optional<json> challenge = ContentReader(file, catalog.errors).Parse(*text.text)) {
            catalog.AddChallenge(*challenge, name, file, resources);
        }
    }
    return catalog;
}

ChallengeCatalog ChallengeCatalog::Load() { return Load(engine::Engine::Current().Resources()); }

void ChallengeCatalog::AddChallenge(const nlohmann::json& document, const std::string& name, const std::string& file,
                                    engine::IResources& resources) {
    const size_t errorsBefore = errors.size();
    ContentReader reader(file, errors);
    if (!reader.WithinDepth(document) || !reader.Object(document, "/")) return;
    reader.UnknownMembers(document, "", {"levelReach", "priceCount", "rewardCount", kLevelMember});
    ChallengeModel model;
    auto readInteger = [&](const char* key, int minimum, int32_t& out) {
        if (const json* value = reader.Member(document, "", key, true)) {
            int read = 0;
            if (reader.Integer(*value, std::string("/") + key, minimum, read)) out = read;
        }
    };
    // A challenge is bought from level 1 at the earliest; prices and rewards are never negative.
    readInteger("levelReach", 1, model.levelReach);
    readInteger("priceCount", 0, model.priceCount);
    readInteger("rewardCount", 0, model.rewardCount);

    const json* level = reader.Member(document, "", kLevelMember, true);
    if (level) {
        // The level is read as a level file is; its faults are moved under "/level" of this file,
        // those of its layout stay at the layout's own file.
        LevelCatalog definition;
        definition.AddLevel(*level, name, file, resources);
        for (ContentError& error : definition.errors) {
            if (error.file == file)
                error.path = "/" + std::string(kLevelMember) + (error.path == "/" ? "" : error.path);
            errors.push_back(std::move(error));
        }
        if (!definition.levels.empty()) {
            const LevelDefinition& read = definition.levels.front();
            const size_t subLevels = read.info ? read.info->levelInfoData.size() : 0;
            if (subLevels != 1 || read.layouts.size() != 1) {
                reader.Fault("/level/levelInfoData",
                             "a challenge is played in one sub-level, found " + std::to_string(subLevels));
            } else {
                model.levelInfo = read.info;
                model.levelScreen = read.layouts.front();
                for (const auto& [layoutName, layout] : definition.layouts) layouts.emplace(layoutName, layout);
            }
        }
    }
    if (errors.size() == errorsBefore && model.levelInfo) challenges.push_back(std::move(model));
}

const LevelLayout* ChallengeCatalog::FindLayout(const std::string& name) const {
    const auto found = layouts.find(name);
    return found == layouts.end() ? nullptr : &found->second;
}

std::string ChallengeCatalog::ErrorReport() const {
    std::string report;
    for (const ContentError& error : errors) report += error.ToString() + "\n";
    return report;
}

}  // namespace Veltrasko
