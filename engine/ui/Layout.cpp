#include "engine/ui/Layout.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutSize.h"

namespace engine {

namespace {

// NaN equals nothing, so a child marked with it has its current size taken as natural in
// CalculateLayoutInput.
constexpr float kUnassigned = std::numeric_limits<float>::quiet_NaN();
const glm::vec2 kTopLeft{0.0f, 1.0f};

Layout* EnabledGroup(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<Layout*>(component.get());
        if (group && group->IsEnabled()) return group;
    }
    return nullptr;
}

// Groups of active objects in the branch, parents before their children.
void CollectGroups(const Transform& at, std::vector<Layout*>& groups) {
    const SceneObject& object = at.GetSceneObject();
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<Layout*>(component.get());
        if (group && group->IsEnabled()) groups.push_back(group);
    }
    // The descent also passes through objects without a group, so a group below a plain object is
    // still found.
    for (const Transform* child : at.Children()) CollectGroups(*child, groups);
}

}  // namespace

// ---- Children ------------------------------------------------------------------------

bool Layout::TakesPart(const UiTransform& child) const {
    const SceneObject& object = child.GetSceneObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return false;
    const LayoutSize* element = object.GetComponent<LayoutSize>();
    // A disabled LayoutSize has no say, even with ignoreLayout set.
    return !(element && element->IsEnabled() && element->ignoreLayout);
}

Layout::ElementValues Layout::ElementOf(const UiTransform& child) {
    const LayoutSize* element = child.GetSceneObject().GetComponent<LayoutSize>();
    if (!element || !element->IsEnabled()) return {0, -1, -1, -1, -1, -1, -1};
    return {1,
            element->minWidth,
            element->preferredWidth,
            element->flexibleWidth,
            element->minHeight,
            element->preferredHeight,
            element->flexibleHeight};
}

const Layout* Layout::GroupOf(const UiTransform& child) {
    for (const auto& component : child.GetSceneObject().Components()) {
        const auto* group = dynamic_cast<const Layout*>(component.get());
        if (group && group->IsEnabled()) return group;
    }
    return nullptr;
}

void Layout::CollectChildren() {
    collecting.clear();
    for (Transform* transform : GetTransform().Children()) {
        auto* rect = dynamic_cast<UiTransform*>(transform);
        if (!rect || !TakesPart(*rect)) continue;
        // Keep what is known about a child that was here before, above all its natural size.
        auto known =
            std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.rect.Get() == rect; });
        if (known != children.end()) {
            collecting.push_back(std::move(*known));
        } else {
            Child fresh;
            fresh.rect = rect;
            fresh.natural = rect->GetRect().Size();
            fresh.assigned = {kUnassigned, kUnassigned};
            collecting.push_back(std::move(fresh));
        }
    }
    std::swap(children, collecting);
    collecting.clear();
}

// ---- Dirty tracking ------------------------------------------------------------------

void Layout::AppendSettings(std::vector<float>& key) const {
    key.insert(key.end(), {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment),
                           fitContentWidth ? 1.0f : 0.0f, fitContentHeight ? 1.0f : 0.0f});
}

bool Layout::NeedsLayout() const {
    if (dirty) return true;
    const UiTransform* own = GetUiTransform();
    if (!own) return false;
    if (own->GetRect().Size() != lastOwnSize) return true;
    settingsScratch.clear();
    AppendSettings(settingsScratch);
    if (settingsScratch != lastSettings) return true;
    // Walks the present children in step with the recorded ones, so order matters as well as
    // membership. With A, B, C recorded, finding A, C fails at the second entry, while finding A,
    // B passes the loop and is caught by the final count, 2 against 3.
    size_t index = 0;
    for (const Transform* transform : GetTransform().Children()) {
        const auto* rect = dynamic_cast<const UiTransform*>(transform);
        if (!rect || !TakesPart(*rect)) continue;
        if (index >= children.size()) return true;
        const Child& known = children[index++];
        if (known.rect.Get() != rect || rect->GetRect().Size() != known.seenSize) return true;
        // For a nested group only its presence is compared. A change inside it is noticed by its
        // own NeedsLayout, whose rebuild reaches this group through RootOf.
        if (ElementOf(*rect) != known.element || (GroupOf(*rect) != nullptr) != known.hasGroup) return true;
    }
    return index != children.size();
}

void Layout::FinishLayout() {
    if (const UiTransform* own = GetUiTransform()) lastOwnSize = own->GetRect().Size();
    lastSettings.clear();
    AppendSettings(lastSettings);
    for (Child& child : children) {
        const UiTransform* rect = child.rect.Get();
        if (!rect) continue;
        // Read back from the rectangle, because a child that is itself a fitted group may have
        // resized itself after this group placed it. Recording the assigned size instead would
        // look like a change at every update.
        child.seenSize = rect->GetRect().Size();
        child.element = ElementOf(*rect);
        child.hasGroup = GroupOf(*rect) != nullptr;
    }
    dirty = false;
}

// ---- Passes --------------------------------------------------------------------------

void Layout::CalculateLayoutInput(int axis) {
    // The height pass reuses this list, so axis 0 has to run first.
    if (axis == 0) CollectChildren();
    for (Child& child : children) {
        const UiTransform* rect = child.rect.Get();
        if (!rect) continue;
        // A size this group did not give the child is the size it wants.
        const float current = rect->GetRect().Size()[axis];
        // Example: natural 100, assigned 150. While the child still measures 150, natural stays
        // 100; once other code makes it 120, natural becomes 120. Without this test the group
        // would take its own result for the child's wish.
        if (!(current == child.assigned[axis])) child.natural[axis] = current;
    }
    CalculateAxis(axis);
}

void Layout::SetLayout(int axis) {
    UiTransform* own = GetUiTransform();
    if (!own) return;
    const bool fit = axis == 0 ? fitContentWidth : fitContentHeight;
    // Fitting comes before placing because SetChildrenAlongAxis works from the group's own size.
    if (fit) {
        const float current = own->GetRect().Size()[axis];
        if (current != totalPreferred[axis]) {
            glm::vec2 sizeDelta = own->SizeDelta();
            // Adding the difference also suits stretched anchors, where the size delta is not the
            // size itself: going from 300 to 420 adds 120 to whatever delta is there.
            sizeDelta[axis] += totalPreferred[axis] - current;
            own->SetSizeDelta(sizeDelta);
        }
    }
    SetChildrenAlongAxis(axis);
}

void Layout::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    // Negative spacing or padding may overlap children, but a group never asks
    // for less than no room: a fitted group would get a negative size.
    totalMin[axis] = std::max(0.0f, min);
    totalPreferred[axis] = std::max(0.0f, preferred);
    totalFlexible[axis] = std::max(0.0f, flexible);
}

// ---- Helpers for derived groups --------------------------------------------------------

Layout::ChildSizes Layout::SizesOf(int index, int axis, bool controlSize) const {
    const Child& child = children[static_cast<size_t>(index)];
    const UiTransform* rect = child.rect.Get();
    if (!rect) return {};
    // An uncontrolled child asks for exactly what it has, so it neither shrinks nor grows, and its
    // LayoutSize values are not consulted.
    if (!controlSize) {
        const float size = rect->GetRect().Size()[axis];
        return {size, size, 0.0f};
    }
    ChildSizes sizes{0.0f, child.natural[axis], 0.0f};
    // The nested group's totals are current for this axis only because RebuildNow computes
    // descendants first.
    if (const Layout* group = GroupOf(*rect)) {
        sizes = {group->MinSize(axis), group->PreferredSize(axis), group->FlexibleSize(axis)};
    }
    const ElementValues element = ElementOf(*rect);
    // Width values start at slot 1 and height values at slot 4. Zero counts as set; only negative
    // values leave the earlier figure in place.
    const size_t base = axis == 0 ? 1 : 4;
    if (element[base] >= 0.0f) sizes.min = element[base];
    if (element[base + 1] >= 0.0f) sizes.preferred = element[base + 1];
    if (element[base + 2] >= 0.0f) sizes.flexible = element[base + 2];
    // A LayoutSize minimum of 80 on a child with natural size 50 gives a preferred size of 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

float Layout::CurrentSize(int index, int axis) const {
    const UiTransform* rect = ChildRect(index);
    return rect ? rect->GetRect().Size()[axis] : 0.0f;
}

void Layout::SetChildAlongAxis(int index, int axis, float pos, float size) {
    UiTransform* rect = ChildRect(index);
    if (!rect) return;
    if (rect->AnchorMin() != kTopLeft || rect->AnchorMax() != kTopLeft) {
        // Moving the anchors to a point would change the size; keep it.
        const glm::vec2 keep = rect->GetRect().Size();
        rect->SetAnchors(kTopLeft, kTopLeft);
        rect->SetSizeDelta(keep);
    }
    glm::vec2 sizeDelta = rect->SizeDelta();
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        rect->SetSizeDelta(sizeDelta);
    }
    const glm::vec2 pivot = rect->Pivot();
    glm::vec2 position = rect->AnchoredPosition();
    // The position is that of the pivot, measured from the top-left anchor with y pointing up.
    // With pos 10, size 100 and a centred pivot, x becomes 10 + 50 = 60 and y becomes -10 - 50 =
    // -60.
    const float wanted = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    if (position[axis] != wanted) {
        position[axis] = wanted;
        rect->SetAnchoredPosition(position);
    }
    children[static_cast<size_t>(index)].assigned[axis] = size;
}

// Reuses SetChildAlongAxis for the anchor and pivot arithmetic, then clears the mark it leaves.
// Otherwise the next pass would take the kept size for one this group chose and leave natural out
// of date.
void Layout::SetChildPositionAlongAxis(int index, int axis, float pos) {
    const float size = CurrentSize(index, axis);
    SetChildAlongAxis(index, axis, pos, size);
    // The size was only kept, not given.
    children[static_cast<size_t>(index)].assigned[axis] = kUnassigned;
}

float Layout::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    // Needs the TextAlignment values to run row by row, three to a row, from 0. Value 5 gives 5 %
    // 3 = 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float Layout::OwnSize(int axis) const {
    const UiTransform* own = GetUiTransform();
    return own ? own->GetRect().Size()[axis] : 0.0f;
}

float Layout::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    // Width 400, padding 10 left and 30 right, content 200: the surplus is 160, so centred content
    // starts at 10 + 80 = 90. A negative surplus lets centred content stick out on both sides.
    const float surplus = OwnSize(axis) - (requiredSpaceWithoutPadding + PaddingAlong(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// ---- Lifecycle -------------------------------------------------------------------------

void Layout::OnEnable() { dirty = true; }

void Layout::OnAfterUpdate() {
    UiTransform* own = GetUiTransform();
    if (!own) {
        if (!missingRectReported) {
            Log::Warning("[Layout] '" + GetSceneObject().name + "' has no UiTransform and is not laid out.");
            missingRectReported = true;
        }
        return;
    }
    if (!NeedsLayout()) return;
    // The run also finishes the other groups in the branch, so their own OnAfterUpdate finds
    // nothing to do unless something changes in between.
    Layout::RebuildNow(Layout::RootOf(*own));
}

// ---- Rebuilding now -------------------------------------------------------------------

void Layout::RebuildNow(UiTransform& root) {
    std::vector<Layout*> groups;
    CollectGroups(root, groups);
    if (groups.empty()) return;
    // Reversed, the parents-first list puts every group after all of its descendants.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInput(axis);
        // Parents go first because a group divides its own size among its children and must have
        // its final size by then. Widths are applied before the loop computes any heights.
        for (Layout* group : groups) group->SetLayout(axis);
    }
    // Recording waits until both axes are done for every group; sizes noted earlier could still be
    // changed by a later step.
    for (Layout* group : groups) group->FinishLayout();
}

UiTransform& Layout::RootOf(UiTransform& rect) {
    UiTransform* root = &rect;
    // Example: in a plain panel holding a list group, which holds a row group with a label, the
    // climb from the label passes the row and ends at the list. A parent without an enabled group
    // ends it, even if groups exist higher up.
    while (auto* parent = dynamic_cast<UiTransform*>(root->Parent())) {
        if (!EnabledGroup(parent->GetSceneObject())) break;
        root = parent;
    }
    return *root;
}

}  // namespace engine
