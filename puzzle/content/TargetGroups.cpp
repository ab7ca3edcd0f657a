#include "puzzle/content/TargetGroups.h"

#include <algorithm>

namespace Veltrasko {

void TargetGroups::Add(std::string_view name, StickmanColor color) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == name; });
    if (it == entries.end()) {
        entries.push_back(Entry{std::string(name), {color}});
        return;
    }
    it->colors.push_back(color);
}

const std::vector<StickmanColor>* TargetGroups::Find(std::string_view name) const {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == name; });
    return it == entries.end() ? nullptr : &it->colors;
}

bool TargetGroups::Contains(StickmanColor color) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return std::find(entry.colors.begin(), entry.colors.end(), color) != entry.colors.end();
    });
}

}  // namespace Veltrasko
