#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"
#include "flow/challenges/ChallengeModel.h"
#include "puzzle/content/ContentReader.h"
#include "puzzle/content/LevelLayout.h"

namespace Veltrasko {

// Every authored challenge, checked: "challenges/index.json" names the files in card order, and
// each "challenges/<name>.json" holds the price, the reward, the level it unlocks at and its
// level, a one-sub-level definition in the form of a level file whose "layouts" names the layout
// it is played in. Like the level catalogue it reports every fault with its file and JSON path
// and leaves a faulty challenge out.
class ChallengeCatalog {
public:
    static constexpr const char* kIndexResource = "challenges/index.json";
    static constexpr size_t kMaxChallenges = 100;
    // "challenges/<name>.json".
    static std::string ChallengeResourceName(const std::string& name);

    static ChallengeCatalog Load(engine::IResources& resources);
    // The same through the current engine's content.
    static ChallengeCatalog Load();

    // Sound challenges in authored order, each in its initial state.
    std::vector<ChallengeModel> challenges;
    // Every layout a sound challenge is played in, by name.
    std::map<std::string, LevelLayout> layouts;
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
    // Null when no sound layout of that name was loaded.
    const LevelLayout* FindLayout(const std::string& name) const;
    // Every fault as "file: path: message", one a line.
    std::string ErrorReport() const;

    // Checks one challenge document and adds it when sound; `file` names it in the faults.
    void AddChallenge(const nlohmann::json& document, const std::string& name, const std::string& file,
                      engine::IResources& resources);
};

}  // namespace Veltrasko
