#include "puzzle/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/math/Spline.h"

namespace Veltrasko {

namespace {

using nlohmann::json;

// Four significant digits, not four decimals: 12.3456 becomes 12.35. Used for messages only, so
// the rounding never affects a check.
std::string FormatNumber(double value) {
    std::ostringstream out;
    out.precision(4);
    out << value;
    return out.str();
}

}  // namespace

// ---- Loading -----------------------------------------------------------------

std::string LevelLayout::ResourceName(const std::string& name) { return "layouts/" + name + ".json"; }

LevelLayoutResult LevelLayout::Load(const std::string& name, engine::IResources& resources) {
    const std::string resource = ResourceName(name);
    const std::string file = "content/" + resource;
    std::optional<std::string> text = resources.LoadText(resource);
    if (!text) {
        LevelLayoutResult result;
        result.errors.push_back({file, "/", "no such layout file"});
        return result;
    }
    return FromText(*text, name, file);
}

LevelLayoutResult LevelLayout::FromText(const std::string& text, const std::string& name, const std::string& file) {
    LevelLayoutResult result;
    // The reader writes its faults straight into result.errors, so returning result on failure
    // carries the parse fault along. On success FromJson starts a fresh result of its own.
    std::optional<json> document = ContentReader(file, result.errors).Parse(text);
    if (!document) return result;
    return FromJson(*document, name, file);
}

LevelLayoutResult LevelLayout::FromJson(const nlohmann::json& document, const std::string& name,
                                        const std::string& file) {
    LevelLayoutResult result;
    ContentReader reader(file, result.errors);
    if (!reader.Object(document, "/")) return result;
    reader.UnknownMembers(document, "", {"path", "spawnPoints", "camera", "dragSurface", "dropRadius", "tutorial"});

    LevelLayout layout;
    layout.name = name;

    bool pathRead = false;
    if (const json* path = reader.Member(document, "", "path", true); path && reader.Object(*path, "/path")) {
        reader.UnknownMembers(*path, "/path", {"points", "spacing"});
        if (const json* points = reader.Member(*path, "/path", "points", true)) {
            pathRead = reader.Vec3List(*points, "/path/points", layout.path.points);
            if (pathRead && layout.path.points.size() < 2) {
                reader.Fault("/path/points",
                             "a path needs at least 2 points, found " + std::to_string(layout.path.points.size()));
                pathRead = false;
            } else if (pathRead && engine::Spline(layout.path.points).Length() <= 0.0) {
                reader.Fault("/path/points", "all points are the same: the path has no length");
                pathRead = false;
            }
        }
        if (const json* spacing = reader.Member(*path, "/path", "spacing", false);
            spacing && reader.Number(*spacing, "/path/spacing", layout.path.spacing) && layout.path.spacing <= 0.0f) {
            reader.Fault("/path/spacing", "must be greater than 0, found " + FormatNumber(layout.path.spacing));
        }
    }

    if (const json* tutorial = reader.Member(document, "", "tutorial", false)) {
        reader.Bool(*tutorial, "/tutorial", layout.tutorial);
    }

    bool radiusRead = true;
    if (const json* radius = reader.Member(document, "", "dropRadius", false)) {
        radiusRead = reader.Number(*radius, "/dropRadius", layout.dropRadius);
        if (radiusRead && layout.dropRadius <= 0.0f) {
            reader.Fault("/dropRadius", "must be greater than 0, found " + FormatNumber(layout.dropRadius));
            radiusRead = false;
        }
    }

    bool spawnRead = false;
    if (const json* spawns = reader.Member(document, "", "spawnPoints", true)) {
        spawnRead = reader.Vec3List(*spawns, "/spawnPoints", layout.spawnPoints);
        if (spawnRead && layout.spawnPoints.empty()) {
            reader.Fault("/spawnPoints", "no spawn point: the player would have nothing to drop");
        } else if (spawnRead && layout.tutorial && layout.spawnPoints.size() < kTutorialSpawnPoints) {
            reader.Fault("/spawnPoints", "a tutorial layout needs at least " + std::to_string(kTutorialSpawnPoints) +
                                             " spawn points, found " + std::to_string(layout.spawnPoints.size()));
        }
    }

    if (const json* camera = reader.Member(document, "", "camera", true); camera && reader.Object(*camera, "/camera")) {
        reader.UnknownMembers(*camera, "/camera", {"position", "lookAt", "fieldOfView"});
        bool placed = true;
        if (const json* position = reader.Member(*camera, "/camera", "position", true)) {
            placed = reader.Vec3(*position, "/camera/position", layout.camera.position) && placed;
        } else {
            placed = false;
        }
        if (const json* lookAt = reader.Member(*camera, "/camera", "lookAt", true)) {
            placed = reader.Vec3(*lookAt, "/camera/lookAt", layout.camera.lookAt) && placed;
        } else {
            placed = false;
        }
        if (placed && layout.camera.position == layout.camera.lookAt) {
            reader.Fault("/camera/lookAt", "the camera looks at its own position");
        }
        if (const json* fov = reader.Member(*camera, "/camera", "fieldOfView", false);
            fov && reader.Number(*fov, "/camera/fieldOfView", layout.camera.fieldOfView) &&
            (layout.camera.fieldOfView <= 0.0f || layout.camera.fieldOfView >= 180.0f)) {
            reader.Fault("/camera/fieldOfView",
                         "must lie between 0 and 180 degrees, found " + FormatNumber(layout.camera.fieldOfView));
        }
    }

    if (const json* surface = reader.Member(document, "", "dragSurface", true);
        surface && reader.Object(*surface, "/dragSurface")) {
        reader.UnknownMembers(*surface, "/dragSurface", {"center", "size"});
        if (const json* center = reader.Member(*surface, "/dragSurface", "center", true)) {
            reader.Vec3(*center, "/dragSurface/center", layout.dragSurface.center);
        }
        if (const json* size = reader.Member(*surface, "/dragSurface", "size", true);
            size && reader.Vec3(*size, "/dragSurface/size", layout.dragSurface.size)) {
            const glm::vec3& s = layout.dragSurface.size;
            if (s.x < 0.0f || s.y < 0.0f || s.z < 0.0f) {
                reader.Fault("/dragSurface/size", "a size cannot be negative");
            } else if (s.x <= 0.0f || s.z <= 0.0f) {
                reader.Fault("/dragSurface/size", "the surface needs a width (x) and a depth (z)");
            }
        }
    }

    // A waiting stickman within the drop radius of the queue would be taken for a neighbour of drops there.
    if (pathRead && spawnRead && radiusRead) {
        engine::Spline curve(layout.path.points);
        const int samples = std::max(2, static_cast<int>(std::ceil(curve.Length() / 0.05)) + 1);
        std::vector<glm::vec3> polyline;
        polyline.reserve(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i) polyline.push_back(curve.EvaluatePosition(double(i) / (samples - 1)));
        for (size_t i = 0; i < layout.spawnPoints.size(); ++i) {
            const float distance = DistanceToPolyline(layout.spawnPoints[i], polyline);
            if (distance <= layout.dropRadius) {
                reader.Fault("/spawnPoints/" + std::to_string(i),
                             "only " + FormatNumber(distance) + " from the path, not farther than the drop radius " +
                                 FormatNumber(layout.dropRadius));
            }
        }
    }

    if (result.errors.empty()) result.layout = std::move(layout);
    return result;
}

// ---- Geometry ----------------------------------------------------------------

float LevelLayout::DistanceToPolyline(const glm::vec3& point, const std::vector<glm::vec3>& polyline) {
    if (polyline.empty()) return std::numeric_limits<float>::infinity();
    float best = glm::length(point - polyline.front());
    for (size_t i = 1; i < polyline.size(); ++i) {
        const glm::vec3 a = polyline[i - 1];
        const glm::vec3 ab = polyline[i] - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(point - (a + t * ab)));
    }
    return best;
}

}  // namespace Veltrasko
