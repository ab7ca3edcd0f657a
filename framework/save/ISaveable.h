#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"

namespace Veltrasko {

class SaveManager;

// A module with something to keep between runs. It registers with the SaveManager at its creation
// (SaveManager::Register), reads its member back through SaveManager::LoadSave or LoadSaveObject,
// and gives its current values on every save.
//
// A module that is destroyed before the game ends calls Unregister() from its OnDestroy, so that
// the values it had then still go into the later saves. One that forgets is dropped when it is
// deleted and its values of the last save are kept instead; either way a destroyed module is never
// asked again.
class ISaveable {
public:
    ISaveable() = default;
    ISaveable(const ISaveable&) = delete;
    ISaveable& operator=(const ISaveable&) = delete;
    virtual ~ISaveable();

    // The module's key in the save file; fixed per module type.
    virtual std::string SaveId() const = 0;
    // A new object holding the module's current values, members in the order they are written.
    virtual nlohmann::ordered_json Save() = 0;

    // Leaves every save manager this module registered with that is still there, each taking
    // the module's values now and keeping them for its later saves.
    void Unregister();

private:
    friend class SaveManager;
    // The managers this module is registered with, told when it goes.
    std::vector<engine::Handle<SaveManager>> registeredWith;
};

}  // namespace Veltrasko
