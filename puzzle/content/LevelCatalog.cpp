#include "puzzle/content/LevelCatalog.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {

using nlohmann::json;

std::string Plural(size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string Quoted(std::string_view text) { return ContentReader::Quoted(text); }

size_t CountOf(const std::vector<StickmanColor>& colors, StickmanColor color) {
    return static_cast<size_t>(std::count(colors.begin(), colors.end(), color));
}

// The colours the tutorial's first filling hands out, whatever the level's colours are.
constexpr StickmanColor kTutorialColors[] = {StickmanColor::Blue, StickmanColor::Yellow, StickmanColor::Red};

// What a sub-level needs to be playable: enough target stickmen for its targets, a colour for
// the spawn points and, in a tutorial layout, room for the first hand.
void CheckSubLevel(ContentReader& reader, const std::string& path, const StickmanData& data, bool tutorialLayout) {
    std::vector<StickmanColor> seen;
    for (StickmanColor color : data.targetColors) {
        if (std::find(seen.begin(), seen.end(), color) != seen.end()) continue;
        seen.push_back(color);
        const size_t wanted = CountOf(data.targetColors, color);
        const size_t present = CountOf(data.stickmanColors, color);
        if (present < wanted) {
            const std::string name(StickmanColorName(color));
            reader.Fault(path + "/targetColors", Plural(wanted, name + " target") + ", but the queue holds only " +
                                                     std::to_string(present) + " " + name +
                                                     (present == 1 ? " stickman" : " stickmen"));
        }
    }
    const bool anyDroppable = std::any_of(data.stickmanColors.begin(), data.stickmanColors.end(), [&](StickmanColor c) {
        return std::find(data.targetColors.begin(), data.targetColors.end(), c) == data.targetColors.end();
    });
    if (!anyDroppable) {
        reader.Fault(path + "/stickmanColors",
                     "every colour of the queue is a target, so the spawn points have no colour to offer");
    }
    if (!tutorialLayout) return;
    for (StickmanColor color : kTutorialColors) {
        if (std::find(data.targetColors.begin(), data.targetColors.end(), color) != data.targetColors.end()) {
            reader.Fault(path + "/targetColors",
                         "the tutorial hands out Blue, Yellow and Red, so " + std::string(StickmanColorName(color)) +
                             " cannot be a target here: a run of dropped ones would take target stickmen with it");
        }
    }
    // The first hand points at the stickman behind the first Blue and opens the one after it too.
    const auto firstBlue = std::find(data.stickmanColors.begin(), data.stickmanColors.end(), StickmanColor::Blue);
    const size_t blueIndex =
        firstBlue == data.stickmanColors.end() ? 0 : static_cast<size_t>(firstBlue - data.stickmanColors.begin());
    if (blueIndex + 2 >= data.stickmanColors.size()) {
        reader.Fault(path + "/stickmanColors",
                     "in a tutorial layout the first Blue (or the head) needs two stickmen "
                     "behind it for the hand to point at");
    }
}

// The move budget: a whole number from kMinMoveCount up, within an int.
void ReadMoveCount(ContentReader& reader, const json& document, LevelInfo& info) {
    const json* moves = reader.Member(document, "", "moveCount", true);
    if (!moves) return;
    if (!moves->is_number_integer()) {
        reader.Expected(*moves, "/moveCount", "a whole number of moves");
    } else if (ContentReader::TooLargeForInt(*moves)) {
        reader.Fault("/moveCount", "too large for a move budget");
    } else if (moves->get<int64_t>() < LevelCatalog::kMinMoveCount) {
        // Without a move every drop is refused, and the sub-level could never be decided.
        reader.Fault("/moveCount", "a move budget must be at least " + std::to_string(LevelCatalog::kMinMoveCount) +
                                       ", found " + std::to_string(moves->get<int64_t>()));
    } else {
        info.moveCount = moves->get<int32_t>();
    }
}

// One sub-level entry into `entry`; true when its colours could all be read.
bool ReadSubLevel(ContentReader& reader, const json& value, const std::string& path, LevelInfoData& entry) {
    if (!reader.Object(value, path)) return false;
    reader.UnknownMembers(value, path, {"stickmanData"});
    const std::string dataPath = path + "/stickmanData";
    const json* stickmanData = reader.Member(value, path, "stickmanData", true);
    if (!stickmanData || !reader.Object(*stickmanData, dataPath)) return false;
    reader.UnknownMembers(*stickmanData, dataPath, {"targetColors", "stickmanColors"});
    StickmanData& out = entry.stickmanData;
    const json* targets = reader.Member(*stickmanData, dataPath, "targetColors", true);
    const json* queue = reader.Member(*stickmanData, dataPath, "stickmanColors", true);
    const bool targetsRead = targets && reader.Colors(*targets, dataPath + "/targetColors", out.targetColors,
                                                      LevelCatalog::kMaxQueueLength, "targets");
    bool queueRead = queue && reader.Colors(*queue, dataPath + "/stickmanColors", out.stickmanColors,
                                            LevelCatalog::kMaxQueueLength, "stickmen in the queue");
    if (queueRead && out.stickmanColors.empty()) {
        reader.Fault(dataPath + "/stickmanColors", "empty queue: a sub-level needs stickmen");
        queueRead = false;
    }
    return targetsRead && queueRead;
}

// The sub-level entries, read as far as they go so that every fault in them is reported; each
// entry takes its place in `info` whatever it held. Returns which entries were read whole.
std::vector<bool> ReadSubLevels(ContentReader& reader, const json& document, LevelInfo& info) {
    std::vector<bool> entrySound;
    const json* data = reader.Member(document, "", "levelInfoData", true);
    if (!data || !reader.ListOfAtMost(*data, "/levelInfoData", "a list of sub-levels", LevelCatalog::kMaxSubLevels,
                                      "sub-levels")) {
        return entrySound;
    }
    if (data->empty()) {
        reader.Fault("/levelInfoData", "no sub-level: at least entry 0 is needed");
        return entrySound;
    }
    for (size_t i = 0; i < data->size(); ++i) {
        LevelInfoData entry;
        const bool sound = ReadSubLevel(reader, (*data)[i], "/levelInfoData/" + std::to_string(i), entry);
        info.levelInfoData.push_back(std::move(entry));
        entrySound.push_back(sound);
    }
    return entrySound;
}

// As many layout names as sub-levels: a name without an entry is a missing sub-level, an entry
// without a name could never be played.
void CheckLayoutCount(ContentReader& reader, const std::vector<std::string>& layoutNames, size_t subLevels) {
    if (subLevels > 0 && layoutNames.size() > subLevels) {
        for (size_t i = subLevels; i < layoutNames.size(); ++i) {
            reader.Fault("/levelInfoData", "missing sub-level " + std::to_string(i) + ": layout " +
                                               Quoted(layoutNames[i]) + " has no levelInfoData entry");
        }
    } else if (subLevels > 0 && layoutNames.size() < subLevels) {
        reader.Fault("/layouts", Plural(subLevels, "sub-level") + " but " + Plural(layoutNames.size(), "layout name") +
                                     ": sub-levels without a layout can never be played");
    }
}

}  // namespace

// ---- Content names -------------------------------------------------------------

std::string LevelCatalog::LevelResourceName(const std::string& name) { return "levels/" + name + ".json"; }

// ---- Loading -------------------------------------------------------------------

LevelCatalog LevelCatalog::Load(engine::IResources& resources) {
    LevelCatalog catalog;
    ContentFolder folder(resources);
    const std::string indexFile = folder.Shown(kIndexResource);
    ContentText index = folder.Read(kIndexResource);
    if (!index.text) {
        catalog.errors.push_back({indexFile, "/", "cannot read the level index: " + index.failure});
        return catalog;
    }
    ContentReader reader(indexFile, catalog.errors);
    std::optional<json> document = reader.Parse(*index.text);
    if (!document || !reader.Object(*document, "/")) return catalog;
    reader.UnknownMembers(*document, "", {"levels"});
    const json* names = reader.Member(*document, "", "levels", true);
    if (!names || !reader.ListOfAtMost(*names, "/levels", "a list of level names", kMaxLevels, "levels")) {
        return catalog;
    }
    if (names->empty()) reader.Fault("/levels", "no level: the game needs at least one");

    // Every listed level is read, whatever the ones before it held, so that one run shows every fault.
    std::set<std::string> listed;
    for (size_t i = 0; i < names->size(); ++i) {
        const std::string path = "/levels/" + std::to_string(i);
        std::string name;
        if (!reader.String((*names)[i], path, "a level name", name)) continue;
        if (const std::string unsafe = ContentFolder::UnsafeNameReason(name); !unsafe.empty()) {
            reader.Fault(path, Quoted(name) + " is " + unsafe);
            continue;
        }
        if (!listed.insert(name).second) {
            reader.Fault(path, Quoted(name) + " is listed twice");
            continue;
        }
        const std::string resource = LevelResourceName(name);
        ContentText level = folder.Read(resource);
        if (!level.text) {
            reader.Fault(path, "cannot read level file " + folder.Shown(resource) + ": " + level.failure);
            continue;
        }
        catalog.AddLevelText(*level.text, name, folder.Shown(resource), resources);
    }
    return catalog;
}

LevelCatalog LevelCatalog::Load() { return Load(engine::Engine::Current().Resources()); }

LevelCatalog LevelCatalog::FromLevelJson(const nlohmann::json& document, const std::string& source,
                                         engine::IResources& resources) {
    LevelCatalog catalog;
    catalog.AddLevel(document, source, source, resources);
    return catalog;
}

void LevelCatalog::AddLevelText(const std::string& text, const std::string& name, const std::string& file,
                                engine::IResources& resources) {
    if (std::optional<json> document = ContentReader(file, errors).Parse(text))
        AddLevel(*document, name, file, resources);
}

void LevelCatalog::AddLevel(const nlohmann::json& document, const std::string& name, const std::string& file,
                            engine::IResources& resources) {
    const size_t errorsBefore = errors.size();
    ContentReader reader(file, errors);
    if (!reader.WithinDepth(document) || !reader.Object(document, "/")) return;
    reader.UnknownMembers(document, "", {"moveCount", "layouts", "levelInfoData"});

    auto info = std::make_shared<LevelInfo>();
    info->name = name;
    // In this order, so the faults come in the order they always have.
    ReadMoveCount(reader, document, *info);
    const std::vector<bool> entrySound = ReadSubLevels(reader, document, *info);
    const SubLevelLayouts chosen = ReadLayouts(reader, document, info->levelInfoData.size(), resources);
    for (size_t i = 0; i < info->levelInfoData.size(); ++i) {
        if (!entrySound[i]) continue;
        const bool tutorial = i < chosen.tutorial.size() && chosen.tutorial[i];
        CheckSubLevel(reader, "/levelInfoData/" + std::to_string(i) + "/stickmanData",
                      info->levelInfoData[i].stickmanData, tutorial);
    }

    // A level whose layout is faulty is left out too, though the fault is reported at the layout.
    const bool layoutsSound =
        !chosen.names.empty() && std::all_of(chosen.names.begin(), chosen.names.end(),
                                             [&](const std::string& n) { return layouts.count(n) > 0; });
    if (errors.size() == errorsBefore && layoutsSound) levels.push_back({info, chosen.names});
}

LevelCatalog::SubLevelLayouts LevelCatalog::ReadLayouts(ContentReader& reader, const nlohmann::json& document,
                                                        size_t subLevels, engine::IResources& resources) {
    SubLevelLayouts chosen;
    const json* layoutsValue = reader.Member(document, "", "layouts", false);
    if (!layoutsValue) {
        if (subLevels > 0) chosen = DefaultLayouts(reader, subLevels, resources);
        return chosen;
    }
    if (!reader.ListOfAtMost(*layoutsValue, "/layouts", "a list of layout names", kMaxSubLevels, "layout names")) {
        return chosen;
    }
    for (size_t i = 0; i < layoutsValue->size(); ++i) {
        ReadLayoutName(reader, (*layoutsValue)[i], "/layouts/" + std::to_string(i), resources, chosen);
    }
    CheckLayoutCount(reader, chosen.names, subLevels);
    return chosen;
}

void LevelCatalog::ReadLayoutName(ContentReader& reader, const nlohmann::json& value, const std::string& path,
                                  engine::IResources& resources, SubLevelLayouts& chosen) {
    // A faulty entry still takes its place, so the count of layouts against sub-levels holds.
    std::string layoutName;
    const bool named = reader.String(value, path, "a layout name", layoutName);
    chosen.names.push_back(layoutName);
    chosen.tutorial.push_back(false);
    if (!named) return;
    if (const std::string unsafe = ContentFolder::UnsafeNameReason(layoutName); !unsafe.empty()) {
        reader.Fault(path, Quoted(layoutName) + " is " + unsafe);
        return;
    }
    switch (RequireLayout(layoutName, resources)) {
        case LayoutState::Unreadable:
            reader.Fault(path,
                         "unknown layout " + Quoted(layoutName) + ": cannot read " + LayoutUnreadable(layoutName));
            break;
        case LayoutState::Faulty: break;  // its faults are reported at the layout's own file
        case LayoutState::Sound: chosen.tutorial.back() = layouts.at(layoutName).tutorial; break;
    }
}

LevelCatalog::SubLevelLayouts LevelCatalog::DefaultLayouts(ContentReader& reader, size_t subLevels,
                                                           engine::IResources& resources) {
    SubLevelLayouts chosen;
    const LayoutState state = RequireLayout(kDefaultLayout, resources);
    if (state == LayoutState::Unreadable) {
        reader.Fault("/layouts", std::string("not given, and the default layout ") + Quoted(kDefaultLayout) +
                                     " cannot be read: " + LayoutUnreadable(kDefaultLayout));
    } else if (state == LayoutState::Sound) {
        chosen.names.assign(subLevels, kDefaultLayout);
        chosen.tutorial.assign(subLevels, layouts.at(kDefaultLayout).tutorial);
    }
    return chosen;
}

LevelCatalog::LayoutState LevelCatalog::RequireLayout(const std::string& name, engine::IResources& resources) {
    if (auto tried = layoutsTried.find(name); tried != layoutsTried.end()) return tried->second;
    ContentFolder folder(resources);
    const std::string resource = LevelLayout::ResourceName(name);
    LayoutState state = LayoutState::Unreadable;
    ContentText read = folder.Read(resource);
    if (read.text) {
        LevelLayoutResult result = LevelLayout::FromText(*read.text, name, folder.Shown(resource));
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        state = result.Ok() ? LayoutState::Sound : LayoutState::Faulty;
        if (result.layout) layouts.emplace(name, std::move(*result.layout));
    } else {
        layoutsUnreadable[name] = folder.Shown(resource) + ": " + read.failure;
    }
    layoutsTried[name] = state;
    return state;
}

std::string LevelCatalog::LayoutUnreadable(const std::string& name) const {
    auto found = layoutsUnreadable.find(name);
    return found == layoutsUnreadable.end() ? std::string() : found->second;
}

// ---- Contents ------------------------------------------------------------------

std::vector<LevelInfoPtr> LevelCatalog::LevelInfos() const {
    std::vector<LevelInfoPtr> infos;
    infos.reserve(levels.size());
    for (const auto& level : levels) infos.push_back(level.info);
    return infos;
}

const LevelDefinition* LevelCatalog::FindLevel(const std::string& name) const {
    for (const auto& level : levels) {
        if (level.info && level.info->name == name) return &level;
    }
    return nullptr;
}

const LevelLayout* LevelCatalog::FindLayout(const std::string& name) const {
    auto found = layouts.find(name);
    return found == layouts.end() ? nullptr : &found->second;
}

std::string LevelCatalog::ErrorReport() const {
    std::string report;
    for (const auto& error : errors) report += error.ToString() + "\n";
    return report;
}

}  // namespace Veltrasko
