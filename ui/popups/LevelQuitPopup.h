#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

class LevelManager;

// The popup "level_quit": leaves the level for the home menu. Nothing is reported for a quit.
class LevelQuitPopup : public Popup {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::Button> returnToHomeBtn;
    // Names the level being played; the game controller writes it as it creates the level.
    engine::Handle<engine::Text> textLevel;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelManager> levelManager;

    // ---- Leaving -----------------------------------------------------------------
    // Once per showing: pulses the button, closes, then returns home as not completed.
    void ReturnToHomeClickedStart();

    // ---- Lifecycle -------------------------------------------------------------------
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowing(const PopupData& inData) override;

private:
    engine::Routine ReturnToHomeClicked();

    bool leaving = false;
    engine::Connections listening;
};

}  // namespace Veltrasko
