#include "puzzle/queue/QueueRules.h"

#include <algorithm>
#include <vector>

#include "puzzle/content/TargetGroups.h"

namespace Veltrasko::QueueRules {

int32_t DropIndex(std::span<const int32_t> neighbourIndices, int32_t queueLength) {
    if (neighbourIndices.size() >= 2) {
        const int32_t a = neighbourIndices[0];
        const int32_t b = neighbourIndices[1];
        return a >= 0 && b >= 0 ? std::max(a, b) : kRefused;
    }
    if (neighbourIndices.size() == 1) {
        const int32_t a = neighbourIndices[0];
        if (a == 0) return 0;
        if (a >= 0 && a + 1 == queueLength) return queueLength;
    }
    return kRefused;
}

bool FirstOrLast(int32_t index, int32_t queueLength) { return index == 0 || index + 1 == queueLength; }

Run RunAround(std::span<const StickmanColor> colors, int32_t index) {
    const auto count = static_cast<int32_t>(colors.size());
    if (index < 0 || index >= count) return Run{};
    const StickmanColor color = colors[static_cast<size_t>(index)];
    Run run{index, index};
    while (run.first - 1 >= 0 && colors[static_cast<size_t>(run.first - 1)] == color) --run.first;
    while (run.last + 1 < count && colors[static_cast<size_t>(run.last + 1)] == color) ++run.last;
    return run;
}

bool Pops(const Run& run) { return run.Length() >= kRunThatPops; }

Run RunAfterDrop(std::span<const StickmanColor> colors, int32_t index, StickmanColor dropped) {
    if (index < 0 || index > static_cast<int32_t>(colors.size())) return Run{};
    std::vector<StickmanColor> after(colors.begin(), colors.end());
    after.insert(after.begin() + index, dropped);
    return RunAround(after, index);
}

int32_t HeadAfterRemoval(int32_t removedAt, int32_t lengthAfter) {
    return removedAt < 0 || removedAt >= lengthAfter ? 0 : removedAt;
}

bool ChainsAt(std::span<const StickmanColor> colors, int32_t meet, bool meetIsTarget) {
    if (meet <= 0 || meet >= static_cast<int32_t>(colors.size())) return false;
    return colors[static_cast<size_t>(meet)] == colors[static_cast<size_t>(meet - 1)] && !meetIsTarget;
}

bool IsTargetColor(const TargetGroups& groups, StickmanColor color) { return groups.Contains(color); }

bool HeadLeaves(int32_t queueLength, bool headIsTarget) { return queueLength > 0 && headIsTarget; }

std::optional<TutorialWindow> TutorialWindowFor(std::span<const StickmanColor> colors, StickmanColor stepColor) {
    const auto count = static_cast<int32_t>(colors.size());
    if (count == 0) return std::nullopt;
    const auto found = std::find(colors.begin(), colors.end(), stepColor);
    const int32_t first = found == colors.end() ? 0 : static_cast<int32_t>(found - colors.begin());
    const int32_t last = std::min(first + 2, count - 1);
    return TutorialWindow{first, last, std::min(first + 1, last)};
}

bool InReach(int32_t index, int32_t slotCount) { return index < slotCount; }

}  // namespace Veltrasko::QueueRules
