#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "puzzle/content/StickmanColor.h"

// One drop of a lab scenario: which waiting stickman, and where it is let go.
struct LabDrop {
    enum class Place { Between, Head, Tail, At };
    int spawn = 0;
    Place place = Place::At;
    int first = 0, second = 0;  // Between: two queue indices
    glm::vec3 at{0.0f};         // At: a world point
};

// A level tried headless: the level, where it is played and the drops.
struct LabScenario {
    // Limits that keep a scenario's run short; beyond them the scenario is refused.
    static constexpr int kMaxNesting = 64;  // brackets inside brackets in the file
    static constexpr size_t kMaxPathPoints = 1000;
    static constexpr float kMaxPathLength = 1000.0f;  // world units along the path's points
    static constexpr float kMaxCoordinate = 1000.0f;  // of a path point or a drop's "at" point
    static constexpr size_t kMaxDrops = 1000;

    nlohmann::json level;   // a level document, checked by the level catalogue, when given inline
    std::string levelName;  // or a level of the content ("level03"), when given by name
    int subLevelIndex = 0;
    std::optional<std::string> layout;  // the level's own layout of the sub-level when not given
    std::optional<std::vector<glm::vec3>> pathPoints;
    std::optional<float> pathSpacing;
    bool firstStickmanPlaceCompleted = true;
    bool secondStickmanPlaceCompleted = true;
    std::optional<uint64_t> seed;
    std::vector<Veltrasko::StickmanColor> spawnColors;
    std::vector<LabDrop> drops;

    // Reads a scenario document; every fault is added to `errors` with its JSON path.
    static std::optional<LabScenario> Parse(const nlohmann::json& document, std::vector<std::string>& errors);
};
