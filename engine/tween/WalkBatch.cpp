#include "engine/tween/WalkBatch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Easing.h"

namespace engine {

namespace {
// As a tween's: finish lines of frame sums are this close, so 30 steps of 1/60 s make half a second.
constexpr double kTimeSlack = 1e-6;
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
constexpr size_t kPrefetchAhead = 6;
}  // namespace

// What every frame reads comes first, in as few cache lines as will hold it; the route and the
// waypoints are stretches of the shared blocks.
struct WalkBatch::Record {
    Transform* subject = nullptr;
    std::weak_ptr<char> life;
    double position = 0.0;  // seconds walked
    double duration = 0.0;
    int64_t startFrame = 0;
    // The turn: glm::slerp from `from` to `near`, with what it works out per call worked out once.
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat near{1.0f, 0.0f, 0.0f, 0.0f};  // the turn's end on the side of `from`
    float angle = 0.0f;
    float sinAngle = 0.0f;
    bool flipped = false;       // the turn's end is -`near`
    bool straightTurn = false;  // so near that the turn is a plain mix
    bool alive = true;
    bool started = false;  // the start rotation has been read
    bool moving = false;   // the start position has been read
    bool rendered = false;
    bool alongRoute = false;
    uint32_t first = 0;  // of the route in `samples` and `lengths`, else of the waypoints
    uint32_t count = 0;
    uint32_t cursor = 0;  // the route sample found last; walks only go forward
    glm::vec3 start{0.0f};
    glm::vec3 change{0.0f};
    glm::vec3 end{0.0f};
    // Read once.
    int resolution = 1;
    uint32_t slot = kNoSlot;
    glm::vec3 eulerEnd{0.0f};
};

namespace {
// Evaluate(DefaultEase, t), written out: it is worked out for every walk in every frame.
static_assert(DefaultEase == Ease::OutQuad);
float EaseOut(float t) {
    const double clamped = !(t > 0.0f) ? 0.0 : (!(t < 1.0f) ? 1.0 : static_cast<double>(t));
    const double u = 1.0 - clamped;
    return static_cast<float>(1.0 - u * u);
}
}  // namespace

WalkBatch::WalkBatch() = default;

WalkBatch::~WalkBatch() = default;

// ---- Starting ------------------------------------------------------------------

WalkBatch::Id WalkBatch::Begin(Transform& subject, const glm::vec3& eulerEnd, float duration, Arrival onArrive,
                               int64_t frame) {
    if (!(duration >= 0.0f)) Log::Warning("[WalkBatch] A walk was given a negative or NaN duration; it lasts 0 s.");
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& entry = slots[slot];
    entry.used = true;
    entry.index = static_cast<uint32_t>(walks.size());
    Record& walk = walks.emplace_back();
    walk.subject = &subject;
    walk.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    walk.startFrame = frame;
    walk.slot = slot;
    walk.life = subject.LifeToken();
    walk.eulerEnd = eulerEnd;
    arrivals.push_back(std::move(onArrive));
    ++live;
    return Id{slot, entry.generation};
}

WalkBatch::Id WalkBatch::Walk(Transform& subject, const glm::vec3& to, const glm::vec3& eulerEnd, float duration,
                              Arrival onArrive, int64_t frame) {
    const Id id = Begin(subject, eulerEnd, duration, std::move(onArrive), frame);
    walks.back().end = to;
    return id;
}

WalkBatch::Id WalkBatch::WalkAlong(Transform& subject, const std::vector<glm::vec3>& route, const glm::vec3& eulerEnd,
                                   float duration, PathCurve type, int resolution, Arrival onArrive, int64_t frame) {
    const Id id = Begin(subject, eulerEnd, duration, std::move(onArrive), frame);
    Record& walk = walks.back();
    walk.alongRoute = true;
    // One step per segment samples only the waypoints themselves: straight lines.
    walk.resolution = type == PathCurve::Linear ? 1 : std::max(1, resolution);
    walk.first = static_cast<uint32_t>(waypoints.size());
    walk.count = static_cast<uint32_t>(route.size());
    waypoints.insert(waypoints.end(), route.begin(), route.end());
    unbuiltSamples += route.size() * static_cast<size_t>(walk.resolution) + 1;
    return id;
}

// ---- Showing -------------------------------------------------------------------

void WalkBatch::StartTurning(Record& walk) {
    // As a rotation tween reads its start: the world rotation, and the end from its Euler angles,
    // taken on the side of the start as ShortestTurn::Between takes it (its axis and angle are only
    // for loops, which a walk has not).
    const glm::quat from = walk.subject->Rotation();
    glm::quat to = QuatFromEuler(walk.eulerEnd);
    if (glm::dot(from, to) < 0.0f) to = -to;
    walk.from = from;
    // What glm::slerp(from, to, a) works out before it looks at `a`.
    float cosTheta = glm::dot(from, to);
    walk.near = to;
    if (cosTheta < 0.0f) {
        walk.near = -to;
        walk.flipped = true;
        cosTheta = -cosTheta;
    }
    walk.straightTurn = cosTheta > 1.0f - glm::epsilon<float>();
    if (!walk.straightTurn) {
        walk.angle = std::acos(cosTheta);
        walk.sinAngle = std::sin(walk.angle);
    }
}

void WalkBatch::StartMoving(Record& walk) {
    walk.moving = true;
    const glm::vec3 start = walk.subject->Position();
    if (!walk.alongRoute) {
        walk.start = start;
        walk.change = walk.end - start;
        return;
    }
    // The route of a CatmullRomPath through the start and the waypoints, sample for sample: each
    // segment's terms of CatmullRom::Evaluate are worked out once, in the same order.
    const uint32_t given = walk.first;
    const size_t last = walk.count;  // the start is point 0
    const int steps = walk.resolution;
    const auto point = [&](size_t i) { return i == 0 ? start : waypoints[given + i - 1]; };
    const size_t first = samples.size();
    const size_t total = last * static_cast<size_t>(steps) + 1;
    // Room for every route still to be built, so that the blocks grow once for a whole queue.
    if (samples.capacity() < first + unbuiltSamples) {
        const size_t room = std::max(2 * samples.capacity(), first + unbuiltSamples);
        samples.reserve(room);
        lengths.reserve(room);
    }
    unbuiltSamples -= std::min(unbuiltSamples, total);
    samples.resize(first + total);
    lengths.resize(first + total);
    glm::vec3* out = samples.data() + first;
    *out++ = start;
    for (size_t i = 0; i < last; ++i) {
        const glm::vec3 p0 = point(i == 0 ? 0 : i - 1);
        const glm::vec3 p1 = point(i);
        const glm::vec3 p2 = point(i + 1);
        const glm::vec3 p3 = point(std::min(i + 2, last));
        const glm::vec3 a = 2.0f * p1;
        const glm::vec3 b = p2 - p0;
        const glm::vec3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
        const glm::vec3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const float t2 = t * t;
            const float t3 = t2 * t;
            *out++ = 0.5f * (a + b * t + c * t2 + d * t3);
        }
        // The waypoint itself rather than the formula at t = 1, so rounding cannot move it.
        *out++ = p2;
    }
    float* length = lengths.data() + first;
    const glm::vec3* route = samples.data() + first;
    length[0] = 0.0f;
    for (size_t i = 1; i < total; ++i) length[i] = length[i - 1] + glm::distance(route[i - 1], route[i]);
    walk.first = static_cast<uint32_t>(first);
    walk.count = static_cast<uint32_t>(total);
    walk.cursor = 0;
}

glm::vec3 WalkBatch::RoutePoint(Record& walk, float t) const {
    // CatmullRomPath::PointAt, with the search going on from where it ended last frame.
    const glm::vec3* points = samples.data() + walk.first;
    const float* length = lengths.data() + walk.first;
    const uint32_t count = walk.count;
    if (!(t > 0.0f)) return points[0];
    if (!(t < 1.0f)) return points[count - 1];
    const float total = length[count - 1];
    if (total <= 0.0f) return points[0];
    const float target = t * total;
    uint32_t beyond = walk.cursor;
    if (beyond > 0 && length[beyond - 1] > target) beyond = 0;  // went back: search from the start
    while (beyond < count && length[beyond] <= target) ++beyond;
    walk.cursor = beyond;
    if (beyond == count) return points[count - 1];
    const uint32_t lo = beyond - 1;
    const float f = (target - length[lo]) / (length[beyond] - length[lo]);
    return glm::mix(points[lo], points[beyond], f);
}

void WalkBatch::Show(Record& walk, float a) {
    // ShortestTurn::At(a, 0), that is glm::slerp with its per-walk work done.
    glm::quat rotation;
    if (a == 1.0f) {
        rotation = walk.flipped ? -walk.near : walk.near;
    } else if (walk.straightTurn) {
        const glm::quat& x = walk.from;
        const glm::quat& z = walk.near;
        rotation =
            glm::quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a));
    } else {
        rotation =
            (std::sin((1.0f - a) * walk.angle) * walk.from + std::sin(a * walk.angle) * walk.near) / walk.sinAngle;
    }
    walk.subject->SetRotation(rotation);
    // A move started with the turn reads its start after the turn's first write.
    if (!walk.moving) StartMoving(walk);
    if (walk.alongRoute) {
        walk.subject->SetPosition(RoutePoint(walk, a));
    } else {
        walk.subject->SetPosition(a == 1.0f ? walk.end : walk.start + walk.change * a);
    }
}

// ---- Frame ---------------------------------------------------------------------

void WalkBatch::Advance(double seconds, int64_t frame) {
    ++busy;
    // Walks started during the pass sit past `count` and wait for the next frame.
    const size_t count = walks.size();
    for (size_t i = 0; i < count; ++i) {
        // The transforms lie all over the heap: the one written a few walks on is asked for now,
        // its local values past the component's fields, so that it is at hand when its turn comes.
        if (i + kPrefetchAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(walks[i + kPrefetchAhead].subject);
            __builtin_prefetch(ahead + 64, 1);
            __builtin_prefetch(ahead + 128, 1);
        }
        Record& walk = walks[i];
        if (!walk.alive || walk.startFrame >= frame) continue;
        if (walk.life.expired()) {
            End(i);
            continue;
        }
        if (!walk.started) {
            walk.started = true;
            StartTurning(walk);
        }
        // A tween's step: clamped to the walk, nothing shown again for no time, the end within the slack.
        const double target = std::clamp(walk.position + seconds, 0.0, walk.duration);
        if (walk.rendered && target == walk.position) continue;
        walk.rendered = true;
        if (walk.duration > 0.0 && target + kTimeSlack < walk.duration) {
            walk.position = target;
            const double t = std::clamp(target / walk.duration, 0.0, 1.0);
            Show(walk, EaseOut(static_cast<float>(t)));
            continue;
        }
        walk.position = walk.duration;
        Show(walk, EaseOut(1.0f));
        Arrival arrival = End(i);
        if (!arrival) continue;
        try {
            arrival();
        } catch (const std::exception& error) {
            Log::Exception(std::string("[WalkBatch] An arrival threw: ") + error.what());
        } catch (...) {
            Log::Exception("[WalkBatch] An arrival threw a non-standard exception.");
        }
    }
    --busy;
    if (busy == 0) Compact();
}

// ---- Control -------------------------------------------------------------------

WalkBatch::Arrival WalkBatch::End(size_t index) {
    Record& walk = walks[index];
    walk.alive = false;
    if (walk.alongRoute && !walk.moving) {
        unbuiltSamples -=
            std::min(unbuiltSamples, static_cast<size_t>(walk.count) * static_cast<size_t>(walk.resolution) + 1);
    }
    Slot& entry = slots[walk.slot];
    entry.used = false;
    ++entry.generation;
    freeSlots.push_back(walk.slot);
    --live;
    ++ended;
    return std::move(arrivals[index]);
}

bool WalkBatch::Stop(Id id) {
    if (!IsWalking(id)) return false;
    // Dropped only once the walk is out of the books, in case what it holds reaches back here.
    Arrival dropped = End(slots[id.slot].index);
    if (busy == 0) Compact();
    return true;
}

void WalkBatch::StopAll() {
    std::vector<Arrival> dropped;
    for (size_t i = 0; i < walks.size(); ++i) {
        if (walks[i].alive) dropped.push_back(End(i));
    }
    if (busy == 0) Compact();
}

bool WalkBatch::IsWalking(Id id) const {
    if (id.slot >= slots.size()) return false;
    const Slot& entry = slots[id.slot];
    return entry.used && entry.generation == id.generation;
}

void WalkBatch::Compact() {
    // Only once the ended are as many as the walking, so that each walk is moved a few times at most.
    if (ended == 0 || ended < live) return;
    if (live == 0) {
        walks.clear();
        arrivals.clear();
        waypoints.clear();
        samples.clear();
        lengths.clear();
        unbuiltSamples = 0;
        ended = 0;
        return;
    }
    std::vector<glm::vec3> keptWaypoints;
    std::vector<glm::vec3> keptSamples;
    std::vector<float> keptLengths;
    size_t kept = 0;
    for (size_t i = 0; i < walks.size(); ++i) {
        Record& walk = walks[i];
        if (!walk.alive) continue;
        const auto first = static_cast<ptrdiff_t>(walk.first);
        const auto last = first + static_cast<ptrdiff_t>(walk.count);
        if (walk.moving && walk.alongRoute) {
            walk.first = static_cast<uint32_t>(keptSamples.size());
            keptSamples.insert(keptSamples.end(), samples.begin() + first, samples.begin() + last);
            keptLengths.insert(keptLengths.end(), lengths.begin() + first, lengths.begin() + last);
        } else if (walk.alongRoute) {
            walk.first = static_cast<uint32_t>(keptWaypoints.size());
            keptWaypoints.insert(keptWaypoints.end(), waypoints.begin() + first, waypoints.begin() + last);
        }
        slots[walk.slot].index = static_cast<uint32_t>(kept);
        if (kept != i) {
            walks[kept] = std::move(walk);
            arrivals[kept] = std::move(arrivals[i]);
        }
        ++kept;
    }
    walks.resize(kept);
    arrivals.resize(kept);
    waypoints = std::move(keptWaypoints);
    samples = std::move(keptSamples);
    lengths = std::move(keptLengths);
    ended = 0;
}

}  // namespace engine
