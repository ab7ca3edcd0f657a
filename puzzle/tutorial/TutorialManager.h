#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"

namespace Veltrasko {

class JSONNode;

// Remembers which tutorial steps the player has done; the in-level tutorial
// sets the placement flags and the spawn points read them. Kept in the save file
// under "tutorial_manager".
class TutorialManager : public SingletonComponent<TutorialManager>, public ISaveable {
public:
    static constexpr const char* kSaveId = "tutorial_manager";
    static constexpr const char* LogTag = "TutorialManager";

    // ---- Event names ---------------------------------------------------------
    struct Events {
        static constexpr std::string_view TUTORIAL_COMPLETED = "TUTORIAL_COMPLETED";
    };

    // ---- Flags (only ever go from false to true during play) -----------------
    bool firstStickmanPlaceCompleted = false;   // the Blue stickman was dropped where the hand showed
    bool secondStickmanPlaceCompleted = false;  // the Yellow one too
    bool tutorial3Completed = false;            // kept for the save file; no flow sets it

    // ---- Saving --------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    // "firstStickmanPlaceCompleted", "secondStickmanPlaceCompleted", "tutorial3Completed", in that order.
    nlohmann::ordered_json Save() override;
    // Reads the flags from the save manager's document; false when nothing was saved for the
    // manager. A flag that is not a boolean reads false with a warning, and the file is kept
    // aside before the next save replaces it. A placement flag the save does not hold counts as
    // set when the same save shows a completed level: that player has been through the tutorial.
    bool LoadSave();
    // The same from a given member of the document and the document's level progression member.
    bool LoadFrom(const JSONNode& member, const JSONNode& levelProgression);

    // ---- Lifecycle -------------------------------------------------------------
    // Registers as the singleton, then with the save manager when the scene has one, and loads.
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Where the level progression keeps the number of completed levels.
    static constexpr const char* kLevelProgressionId = "level_manager";
    static constexpr const char* kCompletedLevelsKey = "level_index_total";
};

}  // namespace Veltrasko
