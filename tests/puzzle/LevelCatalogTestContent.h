#pragma once

// Authored content kept in memory for the level catalogue and layout tests: a resources
// service over a map of files, and sound documents that each case breaks in one place.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"

namespace level_content_test {

// Content files by resource name ("levels/level01.json").
class MemoryResources : public engine::IResources {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::optional<std::string> LoadText(std::string_view name) override {
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    void Put(const std::string& name, const nlohmann::json& document) { files[name] = document.dump(2); }
};

// A sound ordinary layout: a straight path along z, spawn points 3 units to its side.
inline nlohmann::json SoundLayout() {
    return nlohmann::json::parse(R"({
        "path": { "points": [[0, 0, 0], [0, 0, 10]], "spacing": 1.0 },
        "spawnPoints": [[3, 0, 2], [3, 0, 5], [3, 0, 8]],
        "camera": { "position": [0, 12, -6], "lookAt": [0, 0, 5], "fieldOfView": 60 },
        "dragSurface": { "center": [1, 0, 5], "size": [10, 0.1, 14] },
        "dropRadius": 1.0,
        "tutorial": false
    })");
}

inline nlohmann::json SoundTutorialLayout() {
    nlohmann::json layout = SoundLayout();
    layout["tutorial"] = true;
    return layout;
}

// A sound level of two sub-levels played in the "default" layout.
inline nlohmann::json SoundLevel() {
    return nlohmann::json::parse(R"({
        "moveCount": 5,
        "layouts": ["default", "default"],
        "levelInfoData": [
            { "stickmanData": { "targetColors": ["Green"],
                                "stickmanColors": ["Red", "Red", "Blue", "Green", "Blue"] } },
            { "stickmanData": { "targetColors": ["Pink", "Pink"],
                                "stickmanColors": ["Yellow", "Pink", "Blue", "Blue", "Pink", "Yellow"] } }
        ]
    })");
}

// Resources holding the "default" and "tutorial" layouts.
inline MemoryResources WithLayouts() {
    MemoryResources resources;
    resources.Put("layouts/default.json", SoundLayout());
    resources.Put("layouts/tutorial.json", SoundTutorialLayout());
    return resources;
}

}  // namespace level_content_test
