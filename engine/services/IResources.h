#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only game content, addressed by names relative to the content folder.
class IResources {
public:
    virtual ~IResources() = default;

    // The text of the named file (e.g. "settings/SoundSettings.json"), or nullopt if it is missing,
    // unreadable, or the name is absolute or steps out of the content folder with "..".
    virtual std::optional<std::string> LoadText(std::string_view name) = 0;
};

}  // namespace engine
