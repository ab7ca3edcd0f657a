#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

namespace engine {
class GridLayout;
}

namespace Veltrasko {

// A row of groupSize nodes for the current group of levels: the finished ones, the next one and,
// at the end of a group, the boss.
class WorldProgress : public engine::Component {
public:
    static constexpr float kDrawDelay = 0.05f;
    static constexpr float kSeparateDelay = 0.1f;

    // ---- Set in the scene ------------------------------------------------------------------
    // The zero-based index of the normal level last started (the game controller's currentLevel).
    // Empty reads the level manager's total level index.
    std::function<int32_t()> currentLevel;
    int32_t groupSize = 5;
    engine::Template levelNodeTemplate;  // with a WorldLevelNode on its root
    std::string defaultIcon;
    std::string finishedLevelIcon;
    std::string nextLevelIcon;
    engine::Color finishedColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color nextColor{1.0f, 0.9216f, 0.0157f, 1.0f};
    bool separateLastNode = false;
    float separatedNodePositionOffset = 0.0f;
    std::string separatedNodeSpriteOverride;
    engine::Color separatedNodeColorOverride = engine::Color::White();
    engine::Handle<engine::GridLayout> grid;  // on this object

    void DrawNodes();
    void OnAwarded();
    // With the last node moved aside (the grid off): lays the row out again and moves the last
    // node aside once more, so a new screen size keeps the row in order.
    void LayOutSeparatedRow();
    bool IsLastNodeSeparated() const { return lastNodeSeparated; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t CurrentLevel() const;
    engine::Routine DrawNodesAfter(float seconds);
    engine::Routine SeparateLastNodeAfter(float seconds);
    engine::SceneObject* LastNode() const;
    void MoveLastNodeAside();

    bool lastNodeSeparated = false;
    engine::Connections listening;
};

}  // namespace Veltrasko
