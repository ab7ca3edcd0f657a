#include "framework/save/ISaveable.h"

#include "framework/save/SaveManager.h"

namespace Veltrasko {

void ISaveable::Unregister() {
    // SaveManager::Unregister takes the manager off the list, so work on a copy.
    const std::vector<engine::Handle<SaveManager>> managers = registeredWith;
    for (const engine::Handle<SaveManager>& manager : managers) {
        if (SaveManager* alive = manager.Get()) alive->Unregister(*this);
    }
    registeredWith.clear();
}

ISaveable::~ISaveable() {
    // Only forgets the module: its own part is already gone, so it cannot be asked for values here.
    for (const engine::Handle<SaveManager>& manager : registeredWith) {
        if (SaveManager* alive = manager.Get()) alive->Forget(*this);
    }
}

}  // namespace Veltrasko
