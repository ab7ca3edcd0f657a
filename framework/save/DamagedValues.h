#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Veltrasko {

// The damaged values a module finds while it reads its member of the save file: each one is logged
// as it is found and read as missing, and once the member is read the file is kept aside if there
// was any, before a save can write the fallback values over it.
class DamagedValues {
public:
    // `tag` is the module's log tag, `saveId` its member.
    DamagedValues(std::string tag, std::string saveId) : tag(std::move(tag)), saveId(std::move(saveId)) {}

    // "Damaged save value read as missing: " + what, as a warning.
    void Add(const std::string& what);
    bool Any() const { return !found.empty(); }
    const std::vector<std::string>& Found() const { return found; }
    // Moves the save file aside when any value was damaged (DamagedSaveKeeper); nothing otherwise.
    void KeepAsideIfAny() const;

private:
    std::string tag;
    std::string saveId;
    std::vector<std::string> found;
};

}  // namespace Veltrasko
