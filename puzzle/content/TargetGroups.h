#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// Target colours grouped under a colour name, in the order the names were first added.
// A plain value: copies are independent.
class TargetGroups {
public:
    struct Entry {
        std::string name;
        std::vector<StickmanColor> colors;
    };
    using const_iterator = std::vector<Entry>::const_iterator;

    // ---- Building ------------------------------------------------------------
    // Appends the colour to the name's list; a new name becomes the last entry.
    void Add(std::string_view name, StickmanColor color);
    void Clear() { entries.clear(); }

    // ---- Reading -------------------------------------------------------------
    // The name's list, or nullptr when the name was never added (exact, case-sensitive).
    const std::vector<StickmanColor>* Find(std::string_view name) const;
    // True when any list holds the colour.
    bool Contains(StickmanColor color) const;
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    // Entries in insertion order; `for (const auto& [name, colors] : groups)`.
    const std::vector<Entry>& Entries() const { return entries; }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

}  // namespace Veltrasko
