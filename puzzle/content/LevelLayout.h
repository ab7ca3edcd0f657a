#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/services/IResources.h"
#include "puzzle/content/ContentReader.h"

namespace Veltrasko {

// ---- Layout of a sub-level --------------------------------------------------------

struct LevelLayoutResult;

// Where a sub-level is played: the queue's path, the spawn points beside it, the camera,
// the surface a held stickman is dragged over and the radius a drop searches. World units.
struct LevelLayout {
    struct Path {
        std::vector<glm::vec3> points;  // the spline's control points, head of the queue first
        float spacing = 1.0f;           // between two neighbouring slots
    };
    struct CameraView {
        glm::vec3 position{0.0f};
        glm::vec3 lookAt{0.0f};
        float fieldOfView = 60.0f;  // vertical, in degrees
    };
    struct DragSurface {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    std::string name;  // the file name without folder and extension
    Path path;
    std::vector<glm::vec3> spawnPoints;
    CameraView camera;
    DragSurface dragSurface;
    float dropRadius = 1.0f;
    bool tutorial = false;  // the layout carries the in-level tutorial listener

    // A tutorial layout needs at least this many spawn points: its first filling has three fixed colours.
    static constexpr size_t kTutorialSpawnPoints = 3;

    // ---- Limits (generous: the shipped layouts have 6 points, 29 slots, 3 spawn points) ----------
    static constexpr size_t kMaxPathPoints = 1000;
    static constexpr double kMaxPathLength = 1000.0;  // world units along the curve
    static constexpr size_t kMinSlots = 2;            // the head and the tail need a place each
    static constexpr size_t kMaxSlots = 1000;
    static constexpr size_t kMaxSpawnPoints = 32;

    // ---- Loading ------------------------------------------------------------
    // The resource name of a layout: "layouts/<name>.json".
    static std::string ResourceName(const std::string& name);
    // Reads "layouts/<name>.json"; a name that is not a plain file name, or a file that cannot
    // be read, is one fault that says why.
    static LevelLayoutResult Load(const std::string& name, engine::IResources& resources);
    // Parses the text first; malformed JSON is one fault with the parser's position.
    static LevelLayoutResult FromText(const std::string& text, const std::string& name, const std::string& file);
    // Checks a layout document; `file` names it in the faults, `name` is the layout's name.
    static LevelLayoutResult FromJson(const nlohmann::json& document, const std::string& name, const std::string& file);

    // ---- Geometry -----------------------------------------------------------
    // The shortest distance from a point to the polyline through the points (one point: to it).
    static float DistanceToPolyline(const glm::vec3& point, const std::vector<glm::vec3>& polyline);
    // The slots the queue makes on this path, sampled and measured the way the queue does it;
    // counting stops past `stopAfter`, and a path longer than kMaxPathLength counts as that many
    // without being sampled. 0 for a path of no length or a spacing that is not positive.
    static size_t SlotCount(const Path& path, size_t stopAfter = kMaxSlots);
    // The shortest distance from each point to the curve through the path's control points,
    // sampled every `step` units; a path longer than kMaxPathLength is measured no closer than
    // kMaxPathLength / step samples allow.
    static std::vector<float> DistancesToPath(const Path& path, const std::vector<glm::vec3>& points,
                                              double step = kDistanceStep);
    static constexpr double kDistanceStep = 0.05;
};

// A layout read from content, or the faults that kept it from being read.
struct LevelLayoutResult {
    std::optional<LevelLayout> layout;  // set exactly when errors is empty
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
};

}  // namespace Veltrasko
