#include "puzzle/content/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/math/Spline.h"
#include "puzzle/content/ContentReader.h"

namespace Veltrasko {

namespace {

using nlohmann::json;

std::string FormatNumber(double value) {
    std::ostringstream out;
    out.precision(4);
    out << value;
    return out.str();
}

// What reading the path found out: whether its points and spacing can be used, and its length.
struct PathRead {
    bool points = false;
    bool spacing = true;
    bool spacingGiven = false;
    double curveLength = 0.0;
};

// The path's control points: at least 2, with a length within the limit.
bool ReadPathPoints(ContentReader& reader, const json& path, LevelLayout& layout, double& curveLength) {
    const json* points = reader.Member(path, "/path", "points", true);
    if (!points) return false;
    if (!reader.Vec3List(*points, "/path/points", layout.path.points, LevelLayout::kMaxPathPoints, "path points")) {
        return false;
    }
    if (layout.path.points.size() < 2) {
        reader.Fault("/path/points",
                     "a path needs at least 2 points, found " + std::to_string(layout.path.points.size()));
        return false;
    }
    curveLength = engine::Spline(layout.path.points).Length();
    if (!(curveLength > 0.0)) {
        reader.Fault("/path/points", "all points are the same: the path has no length");
        return false;
    }
    if (curveLength > LevelLayout::kMaxPathLength) {
        // The queue samples the path every unit and the drop check every few centimetres.
        reader.Fault("/path/points", "the path is " + FormatNumber(curveLength) + " long, more than the limit of " +
                                         FormatNumber(LevelLayout::kMaxPathLength));
        return false;
    }
    return true;
}

// The optional spacing between slots, greater than 0.
void ReadPathSpacing(ContentReader& reader, const json& path, LevelLayout& layout, PathRead& read) {
    const json* spacing = reader.Member(path, "/path", "spacing", false);
    if (!spacing) return;
    read.spacingGiven = true;
    read.spacing = reader.Number(*spacing, "/path/spacing", layout.path.spacing);
    if (read.spacing && !(layout.path.spacing > 0.0f)) {
        reader.Fault("/path/spacing", "must be greater than 0, found " + FormatNumber(layout.path.spacing));
        read.spacing = false;
    }
}

PathRead ReadPath(ContentReader& reader, const json& document, LevelLayout& layout) {
    PathRead read;
    const json* path = reader.Member(document, "", "path", true);
    if (!path || !reader.Object(*path, "/path")) return read;
    reader.UnknownMembers(*path, "/path", {"points", "spacing"});
    read.points = ReadPathPoints(reader, *path, layout, read.curveLength);
    ReadPathSpacing(reader, *path, layout, read);
    return read;
}

// The queue stands on the slots; too few leave no head and tail, too many mean a broken spacing.
void CheckSlotCount(ContentReader& reader, const LevelLayout& layout, const PathRead& read) {
    if (!read.points || !read.spacing) return;
    const size_t slots = LevelLayout::SlotCount(layout.path);
    const std::string where = read.spacingGiven ? "/path/spacing" : "/path";
    const std::string measure =
        "a spacing of " + FormatNumber(layout.path.spacing) + " on a path " + FormatNumber(read.curveLength) + " long";
    if (slots < LevelLayout::kMinSlots) {
        reader.Fault(where, measure + " leaves room for " + std::to_string(slots) + " slot" + (slots == 1 ? "" : "s") +
                                ", at least " + std::to_string(LevelLayout::kMinSlots) + " are needed");
    } else if (slots > LevelLayout::kMaxSlots) {
        reader.Fault(where, measure + " makes more than " + std::to_string(LevelLayout::kMaxSlots) + " slots");
    }
}

void ReadTutorial(ContentReader& reader, const json& document, LevelLayout& layout) {
    if (const json* tutorial = reader.Member(document, "", "tutorial", false)) {
        reader.Bool(*tutorial, "/tutorial", layout.tutorial);
    }
}

// The optional drop radius, greater than 0; false when the one given cannot be used.
bool ReadDropRadius(ContentReader& reader, const json& document, LevelLayout& layout) {
    const json* radius = reader.Member(document, "", "dropRadius", false);
    if (!radius) return true;
    if (!reader.Number(*radius, "/dropRadius", layout.dropRadius)) return false;
    if (layout.dropRadius <= 0.0f) {
        reader.Fault("/dropRadius", "must be greater than 0, found " + FormatNumber(layout.dropRadius));
        return false;
    }
    return true;
}

// At least one spawn point, three in a tutorial layout; false when the list cannot be read.
bool ReadSpawnPoints(ContentReader& reader, const json& document, LevelLayout& layout) {
    const json* spawns = reader.Member(document, "", "spawnPoints", true);
    if (!spawns) return false;
    if (!reader.Vec3List(*spawns, "/spawnPoints", layout.spawnPoints, LevelLayout::kMaxSpawnPoints, "spawn points")) {
        return false;
    }
    if (layout.spawnPoints.empty()) {
        reader.Fault("/spawnPoints", "no spawn point: the player would have nothing to drop");
    } else if (layout.tutorial && layout.spawnPoints.size() < LevelLayout::kTutorialSpawnPoints) {
        reader.Fault("/spawnPoints", "a tutorial layout needs at least " +
                                         std::to_string(LevelLayout::kTutorialSpawnPoints) + " spawn points, found " +
                                         std::to_string(layout.spawnPoints.size()));
    }
    return true;
}

// Where the camera stands and what it looks at (not the same point), and its field of view.
void ReadCamera(ContentReader& reader, const json& document, LevelLayout& layout) {
    const json* camera = reader.Member(document, "", "camera", true);
    if (!camera || !reader.Object(*camera, "/camera")) return;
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

// The box a held stickman is dragged over: no negative size, some width and depth.
void ReadDragSurface(ContentReader& reader, const json& document, LevelLayout& layout) {
    const json* surface = reader.Member(document, "", "dragSurface", true);
    if (!surface || !reader.Object(*surface, "/dragSurface")) return;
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
void CheckSpawnDistances(ContentReader& reader, const LevelLayout& layout) {
    const std::vector<float> distances = LevelLayout::DistancesToPath(layout.path, layout.spawnPoints);
    for (size_t i = 0; i < distances.size(); ++i) {
        if (distances[i] <= layout.dropRadius) {
            reader.Fault("/spawnPoints/" + std::to_string(i), "only " + FormatNumber(distances[i]) +
                                                                  " from the path, not farther than the drop radius " +
                                                                  FormatNumber(layout.dropRadius));
        }
    }
}

}  // namespace

// ---- Loading -----------------------------------------------------------------

std::string LevelLayout::ResourceName(const std::string& name) { return "layouts/" + name + ".json"; }

LevelLayoutResult LevelLayout::Load(const std::string& name, engine::IResources& resources) {
    ContentFolder folder(resources);
    LevelLayoutResult result;
    if (const std::string unsafe = ContentFolder::UnsafeNameReason(name); !unsafe.empty()) {
        result.errors.push_back(
            {folder.Shown("layouts"), "/", "layout name " + ContentReader::Quoted(name) + " is " + unsafe});
        return result;
    }
    const std::string resource = ResourceName(name);
    const std::string file = folder.Shown(resource);
    ContentText read = folder.Read(resource);
    if (!read.text) {
        result.errors.push_back({file, "/", "cannot read the layout file: " + read.failure});
        return result;
    }
    return FromText(*read.text, name, file);
}

LevelLayoutResult LevelLayout::FromText(const std::string& text, const std::string& name, const std::string& file) {
    LevelLayoutResult result;
    std::optional<json> document = ContentReader(file, result.errors).Parse(text);
    if (!document) return result;
    return FromJson(*document, name, file);
}

LevelLayoutResult LevelLayout::FromJson(const nlohmann::json& document, const std::string& name,
                                        const std::string& file) {
    LevelLayoutResult result;
    ContentReader reader(file, result.errors);
    if (!reader.WithinDepth(document) || !reader.Object(document, "/")) return result;
    reader.UnknownMembers(document, "", {"path", "spawnPoints", "camera", "dragSurface", "dropRadius", "tutorial"});

    LevelLayout layout;
    layout.name = name;
    // In this order, so the faults come in the order they always have.
    const PathRead path = ReadPath(reader, document, layout);
    CheckSlotCount(reader, layout, path);
    ReadTutorial(reader, document, layout);
    const bool radiusRead = ReadDropRadius(reader, document, layout);
    const bool spawnRead = ReadSpawnPoints(reader, document, layout);
    ReadCamera(reader, document, layout);
    ReadDragSurface(reader, document, layout);
    if (path.points && spawnRead && radiusRead) CheckSpawnDistances(reader, layout);

    if (result.errors.empty()) result.layout = std::move(layout);
    return result;
}

// ---- Geometry ----------------------------------------------------------------

namespace {

float DistanceToSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + t * ab));
}

}  // namespace

float LevelLayout::DistanceToPolyline(const glm::vec3& point, const std::vector<glm::vec3>& polyline) {
    if (polyline.empty()) return std::numeric_limits<float>::infinity();
    float best = glm::length(point - polyline.front());
    for (size_t i = 1; i < polyline.size(); ++i)
        best = std::min(best, DistanceToSegment(point, polyline[i - 1], polyline[i]));
    return best;
}

size_t LevelLayout::SlotCount(const Path& path, size_t stopAfter) {
    const engine::Spline curve(path.points);
    const float total = static_cast<float>(curve.Length());
    const float spacing = path.spacing;
    if (!std::isfinite(total) || !(total > 0.0f) || !std::isfinite(spacing) || !(spacing > 0.0f)) return 0;
    if (static_cast<double>(total) > kMaxPathLength) return stopAfter + 1;
    // The queue's own sampling: every world unit along the curve, and its end.
    float length = 0.0f;
    glm::vec3 previous = curve.EvaluatePosition(0.0);
    for (float d = 1.0f; d <= total; d += 1.0f) {
        const glm::vec3 next = curve.EvaluatePosition(static_cast<double>(d) / total);
        length += glm::distance(previous, next);
        previous = next;
    }
    const glm::vec3 end = curve.EvaluatePosition(1.0);
    const glm::vec3 offset = end - previous;
    if (glm::dot(offset, offset) >= 1e-10f) length += glm::distance(previous, end);
    if (!(length > 0.0f)) return 0;
    // Slots at 0, spacing, 2 spacing, ... strictly below the length, as the queue places them.
    size_t slots = 0;
    float t = 0.0f;
    do {
        ++slots;
        const float next = t + spacing;
        if (slots > stopAfter || next <= t) return stopAfter + 1;
        t = next;
    } while (t < length);
    return slots;
}

std::vector<float> LevelLayout::DistancesToPath(const Path& path, const std::vector<glm::vec3>& points, double step) {
    std::vector<float> best(points.size(), std::numeric_limits<float>::infinity());
    const engine::Spline curve(path.points);
    const double length = curve.Length();
    if (points.empty() || !std::isfinite(length) || !(step > 0.0)) return best;
    // Counted in floating point and bounded before it becomes an integer, so no length can overflow it.
    const double wanted = std::ceil(std::min(length, kMaxPathLength) / step);
    const size_t segments = std::max<size_t>(1, static_cast<size_t>(wanted));
    glm::vec3 previous = curve.EvaluatePosition(0.0);
    for (size_t i = 0; i < points.size(); ++i) best[i] = glm::length(points[i] - previous);
    for (size_t s = 1; s <= segments; ++s) {
        const glm::vec3 next = curve.EvaluatePosition(static_cast<double>(s) / static_cast<double>(segments));
        for (size_t i = 0; i < points.size(); ++i)
            best[i] = std::min(best[i], DistanceToSegment(points[i], previous, next));
        previous = next;
    }
    return best;
}

}  // namespace Veltrasko
