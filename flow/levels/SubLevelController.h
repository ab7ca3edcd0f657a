#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "flow/levels/SubLevelItem.h"

namespace Veltrasko {

class LevelManager;

// The row of sub-level markers of the level being played: done ones, the current one, locked
// ones. A level of one sub-level shows no row. When the completed popup opens, the last marker
// turns done.
class SubLevelController : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::SceneObject> containerSublevels;  // the row
    engine::Template subLevelItem;                           // one marker; its root carries a SubLevelItem

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelManager> levelManager;
    std::vector<engine::Handle<SubLevelItem>> items;

    // Builds the row again from the level manager's current level and sub-level.
    void Build();

    // ---- Lifecycle -------------------------------------------------------------
    // Fetches the level manager and builds the row.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopupOpenedListener(const std::string& popupId);
    engine::Connections listening;
};

}  // namespace Veltrasko
