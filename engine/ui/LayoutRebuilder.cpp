/*
 * Lays out a branch of nested LayoutGroup components on request and finds the rectangle such a run
 * should start from. The groups are gathered into one flat list, walked backwards to compute sizes
 * and forwards to apply them. No state is kept here between calls; results pass from step to step
 * inside the groups.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

LayoutGroup* EnabledGroup(const GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<LayoutGroup*>(component.get());
        if (group && group->IsEnabled()) return group;
    }
    return nullptr;
}

// Groups of active objects in the branch, parents before their children.
void CollectGroups(const Transform& at, std::vector<LayoutGroup*>& groups) {
    const GameObject& object = at.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<LayoutGroup*>(component.get());
        if (group && group->IsEnabled()) groups.push_back(group);
    }
    for (const Transform* child : at.Children()) CollectGroups(*child, groups);
}

}  // namespace

// Groups above the given root are not touched; a caller whose change can affect them passes the
// result of LayoutRoot.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<LayoutGroup*> groups;
    CollectGroups(root, groups);
    if (groups.empty()) return;
    // Reversed, the parents-first list puts every group after all of its descendants.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInput(axis);
        for (LayoutGroup* group : groups) group->SetLayout(axis);
    }
    // Runs after both axes, when no later step of this run can alter the sizes being recorded.
    for (LayoutGroup* group : groups) group->FinishLayout();
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    while (auto* parent = dynamic_cast<RectTransform*>(root->Parent())) {
        // The first parent without an enabled group ends the climb.
        if (!EnabledGroup(parent->GetGameObject())) break;
        root = parent;
    }
    return *root;
}

}  // namespace engine
