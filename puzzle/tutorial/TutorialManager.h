#pragma once

#include <string_view>

#include "framework/SingletonComponent.h"

namespace Veltrasko {

// Remembers which tutorial steps the player has done; the in-level tutorial
// sets the placement flags and the spawn points read them.
class TutorialManager : public SingletonComponent<TutorialManager> {
public:
    // ---- Event names ---------------------------------------------------------
    struct Events {
        static constexpr std::string_view TUTORIAL_COMPLETED = "TUTORIAL_COMPLETED";
    };

    // ---- Flags (only ever go from false to true during play) -----------------
    bool firstStickmanPlaceCompleted = false;   // the Blue stickman was dropped where the hand showed
    bool secondStickmanPlaceCompleted = false;  // the Yellow one too
    bool tutorial3Completed = false;            // kept for the save file; no flow sets it
};

}  // namespace Veltrasko
