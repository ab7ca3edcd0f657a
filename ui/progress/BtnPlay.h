#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

// The home menu's play button, labelled with the next level's number.
class BtnPlay : public engine::Component {
public:
    static constexpr float kPressDuration = 0.1f;

    engine::Handle<engine::Button> levelBtn;  // the button on this object
    engine::Handle<engine::Text> textInfo;    // the text among its children
    int32_t levelIndex = 0;                   // zero-based total level index shown

    // Writes "Level " and the one-based number.
    void SetLevelIndex(int32_t index);
    // The press pulse, then the level starts 0.1 s of real time later. Taps while that start is
    // pending start nothing more.
    void LevelBtnSelected();
    bool IsStartPending() const { return startPending; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeWidgets();
    engine::Routine StartLevelAfterPress();

    bool startPending = false;
    engine::Connection clickListener;
};

}  // namespace Veltrasko
