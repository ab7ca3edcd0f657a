#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/content/TargetObjModel.h"

namespace Veltrasko {

// One target counter of the level HUD: the colour's icon and how many target stickmen of
// that colour still have to leave the head of the queue; a check mark once none has to.
class TargetUIItem : public engine::Component {
public:
    // ---- Set in the template -------------------------------------------------
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> countTxt;
    engine::Handle<engine::Image> checkMark;  // hidden in the template

    // ---- State -----------------------------------------------------------------
    TargetObjModelPtr model;  // the counter's colour and icon
    int32_t count = 0;        // target stickmen of the colour still to go
    bool isCompleted = false;

    // ---- Interface -------------------------------------------------------------
    // Shows the model's icon and the count.
    void SetTargetObjVariables(TargetObjModelPtr model, int32_t targetCount);
    TargetObjModelPtr GetTargetObjModel() const { return model; }
    bool GetIsCompleted() const { return isCompleted; }
    // A positive count is shown; at 0 or below the counter is done for good: "0", check mark, count hidden.
    void UpdateTargetUI();

    // ---- Listeners -------------------------------------------------------------
    // One target stickman of the counter's colour left the head; other colours are ignored.
    void UpdateTargetUIListener(StickmanColor color);

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();

    engine::Connections listening;
};

}  // namespace Veltrasko
