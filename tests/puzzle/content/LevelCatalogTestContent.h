#pragma once

// Authored content for the level catalogue and layout tests: a resources service over a map
// of files, sound documents that each case breaks in one place, and a sound content folder on
// disk that a case damages the way a player's copy can be damaged.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/ContentResources.h"
#include "engine/services/DiskFileSystem.h"
#include "engine/services/IResources.h"
#include "support/TempFolder.h"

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

// Lists nested `depth` deep, built by moving so that no copy recurses through them.
inline nlohmann::json Nested(int depth) {
    nlohmann::json inner = nlohmann::json::array();
    for (int i = 1; i < depth; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(inner));
        inner = std::move(outer);
    }
    return inner;
}

// "/0/0/...": the JSON path `steps` lists deep into Nested().
inline std::string NestedPath(int steps) {
    std::string path;
    for (int i = 0; i < steps; ++i) path += "/0";
    return path;
}

// Resources holding the "default" and "tutorial" layouts.
inline MemoryResources WithLayouts() {
    MemoryResources resources;
    resources.Put("layouts/default.json", SoundLayout());
    resources.Put("layouts/tutorial.json", SoundTutorialLayout());
    return resources;
}

// A sound content folder on disk: an index of two levels ("one" and "two") and the layouts
// they name ("default" and "tutorial"), read through the engine's own content resources.
class ContentOnDisk {
public:
    ContentOnDisk() {
        nlohmann::json two = SoundLevel();
        two["layouts"] = {"tutorial", "default"};
        two["levelInfoData"][0]["stickmanData"] = {{"targetColors", {"Green"}},
                                                   {"stickmanColors", {"Green", "Blue", "Blue", "Yellow", "Red"}}};
        Put("levels/index.json", nlohmann::json{{"levels", {"one", "two"}}});
        Put("levels/one.json", SoundLevel());
        Put("levels/two.json", two);
        Put("layouts/default.json", SoundLayout());
        Put("layouts/tutorial.json", SoundTutorialLayout());
    }

    const std::filesystem::path& Folder() const { return folder.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return folder / relative; }
    // The file as the faults name it: under the folder really read.
    std::string Shown(const std::string& relative) const { return (folder / relative).string(); }

    void Put(const std::string& relative, const nlohmann::json& document) const { PutText(relative, document.dump(2)); }
    void PutText(const std::string& relative, const std::string& text) const { folder.Write(relative, text); }
    // Replaces the file with nothing, so that the case can put something else in its place.
    void Remove(const std::string& relative) const { std::filesystem::remove_all(folder / relative); }

private:
    testing_support::TempFolder folder;
};

// The engine's resources over a folder on disk, as the game reads its content.
class DiskResources {
public:
    explicit DiskResources(const std::filesystem::path& folder) : resources(folder, files) {}
    engine::IResources& Get() { return resources; }

private:
    engine::DiskFileSystem files;
    engine::ContentResources resources;
};

}  // namespace level_content_test
