#include "framework/save/DamagedValues.h"

#include "framework/Logger.h"
#include "framework/save/DamagedSaveKeeper.h"

namespace Veltrasko {

void DamagedValues::Add(const std::string& what) {
    Logger::LogWarning(tag, "Damaged save value read as missing: " + what);
    found.push_back(what);
}

void DamagedValues::KeepAsideIfAny() const {
    if (found.empty()) return;
    DamagedSaveKeeper::KeepAside(
        tag, "The save holds " + std::to_string(found.size()) + " damaged value(s) in \"" + saveId + "\"");
}

}  // namespace Veltrasko
