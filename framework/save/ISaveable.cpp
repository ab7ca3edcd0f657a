#include "framework/save/ISaveable.h"

#include "framework/save/SaveManager.h"

namespace Veltrasko {

ISaveable::~ISaveable() {
    // Only forgets the module: its own part is already gone, so it cannot be asked for values here.
    for (const engine::Handle<SaveManager>& manager : registeredWith) {
        if (SaveManager* alive = manager.Get()) alive->Forget(*this);
    }
}

}  // namespace Veltrasko
