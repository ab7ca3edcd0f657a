#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/LevelLayout.h"

namespace Veltrasko {

// One authored level: its definition and the layout each sub-level is played in.
struct LevelDefinition {
    LevelInfoPtr info;
    std::vector<std::string> layouts;  // one per sub-level, same length as info->levelInfoData
};

// Every authored level and layout, checked. Loading never stops at the first fault: `errors`
// lists all of them, and a level or layout with a fault is left out, so the levels that remain
// no longer match the index. The game refuses to start unless Ok().
class LevelCatalog {
public:
    // ---- Content names -------------------------------------------------------
    static constexpr const char* kIndexResource = "levels/index.json";
    static constexpr const char* kDefaultLayout = "default";
    // "levels/<name>.json".
    static std::string LevelResourceName(const std::string& name);

    // ---- Limits (generous: the shipped game has 6 levels of at most 2 sub-levels and 26 stickmen) ----
    static constexpr int kMinMoveCount = 1;  // without a move a sub-level could never be decided
    static constexpr size_t kMaxLevels = 1000;
    static constexpr size_t kMaxSubLevels = 100;
    static constexpr size_t kMaxQueueLength = 1000;  // stickmen in one sub-level's queue, and its targets

    // ---- Loading -------------------------------------------------------------
    // index.json, every level it lists in that order, and every layout they name. Faults name
    // the files under the folder the resources read from (the --content-dir given), and a file
    // that cannot be read says why.
    static LevelCatalog Load(engine::IResources& resources);
    // The same through the current engine's content.
    static LevelCatalog Load();
    // One level document given as a value (the lab embeds one in its scenario); `source` names it
    // in the faults, its layouts are read through `resources`.
    static LevelCatalog FromLevelJson(const nlohmann::json& document, const std::string& source,
                                      engine::IResources& resources);

    // ---- Contents ------------------------------------------------------------
    std::vector<LevelDefinition> levels;         // sound levels in authored order
    std::map<std::string, LevelLayout> layouts;  // every sound layout a level names, by name
    std::vector<ContentError> errors;            // every fault found

    bool Ok() const { return errors.empty(); }
    // The definitions alone, in authored order (what LevelInfoManager holds).
    std::vector<LevelInfoPtr> LevelInfos() const;
    // By file name ("level03"); null when there is no sound level of that name.
    const LevelDefinition* FindLevel(const std::string& name) const;
    // Null when no sound layout of that name was loaded.
    const LevelLayout* FindLayout(const std::string& name) const;
    // Every fault as "file: path: message", one a line.
    std::string ErrorReport() const;

    // ---- Reading one document (used by the loaders above) ------------------------
    // Checks a level document and adds it to `levels` when sound; its layouts are loaded once
    // each through `resources`. `name` becomes LevelInfo::name.
    void AddLevel(const nlohmann::json& document, const std::string& name, const std::string& file,
                  engine::IResources& resources);
    // Parses the text first; malformed JSON is one fault with the parser's position.
    void AddLevelText(const std::string& text, const std::string& name, const std::string& file,
                      engine::IResources& resources);

private:
    enum class LayoutState { Unreadable, Faulty, Sound };
    // The layout each sub-level is played in, and whether it is a tutorial layout (false for a
    // name that could not be used).
    struct SubLevelLayouts {
        std::vector<std::string> names;
        std::vector<bool> tutorial;
    };
    // The level's "layouts" member, each name checked and its layout loaded; without the member
    // every one of `subLevels` sub-levels is played in the default layout.
    SubLevelLayouts ReadLayouts(ContentReader& reader, const nlohmann::json& document, size_t subLevels,
                                engine::IResources& resources);
    // One entry of "layouts"; it takes its place in `chosen` even when faulty.
    void ReadLayoutName(ContentReader& reader, const nlohmann::json& value, const std::string& path,
                        engine::IResources& resources, SubLevelLayouts& chosen);
    // The default layout for every sub-level, or a fault when it cannot be read.
    SubLevelLayouts DefaultLayouts(ContentReader& reader, size_t subLevels, engine::IResources& resources);
    // Loads the layout unless it was tried already; a faulty one adds its faults once.
    LayoutState RequireLayout(const std::string& name, engine::IResources& resources);
    // "<file>: <why>" for a layout that could not be read.
    std::string LayoutUnreadable(const std::string& name) const;

    std::map<std::string, LayoutState> layoutsTried;
    std::map<std::string, std::string> layoutsUnreadable;
};

}  // namespace Veltrasko
