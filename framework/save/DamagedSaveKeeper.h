#pragma once

#include <string>

namespace Veltrasko {

// Keeps a save file whose values could not all be used out of the way of the next save, which
// would otherwise replace it with the values the game fell back on (and make it the backup).
// The file is moved beside itself as "save.json.damaged-<UTC time>"; the document already read
// stays in the SaveManager, so every module still loads from it. Moving happens at most once per
// file: once it is gone, later calls find nothing to keep.
class DamagedSaveKeeper {
public:
    static constexpr const char* kSaveKind = "damaged";

    // Logs `reason` as a warning under `tag` and moves the save file aside if it is still there.
    // True when the file was moved by this call.
    static bool KeepAside(const std::string& tag, const std::string& reason);
};

}  // namespace Veltrasko
