#include "engine/math/Spline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Lookup samples per segment; each sample's length comes from Gauss-Legendre quadrature.
constexpr std::size_t SamplesPerSegment = 64;
// Points closer than this are one point: the centripetal knots need a real gap.
constexpr double MergeDistance = 1e-6;

constexpr std::array<double, 5> GaussNodes{-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                           0.9061798459386640};
constexpr std::array<double, 5> GaussWeights{0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                             0.4786286704993665, 0.2369268850561891};

double ClampFraction(double t) {
    if (!(t > 0.0)) return 0.0;
    if (!(t < 1.0)) return 1.0;
    return t;
}

bool IsFinite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// The closed flag is set before SetPoints because Rebuild reads it. The result of SetPoints is
// dropped here, so non-finite points pass without notice.
Spline::Spline(std::vector<glm::vec3> initialPoints, bool isClosed) : closed(isClosed) {
    SetPoints(std::move(initialPoints));
}

// A false result does not mean rejection: the points are stored all the same, and the curve is
// built from the finite ones. An empty list returns true.
bool Spline::SetPoints(std::vector<glm::vec3> newPoints) {
    points = std::move(newPoints);
    Rebuild();
    return std::all_of(points.begin(), points.end(), IsFinite);
}

void Spline::SetClosed(bool value) {
    if (closed == value) return;
    closed = value;
    Rebuild();
}

// Keeps curveIndex as the map from given points to points on the curve, since the two lists can
// differ in length. Non-finite entries stay nullopt.
void Spline::Rebuild() {
    curvePoints.clear();
    curveIndex.assign(points.size(), std::nullopt);
    segments.clear();
    cumulativeLength.clear();

    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!IsFinite(points[i])) continue;
        const glm::dvec3 p(points[i]);
        // Compares with the last point kept, not the last one given, so many tiny steps still add
        // up to a new point. Points A, A, B yield two curve points and the indices 0, 0, 1.
        if (curvePoints.empty() || glm::distance(curvePoints.back(), p) > MergeDistance) curvePoints.push_back(p);
        curveIndex[i] = curvePoints.size() - 1;
    }
    // A loop whose last point repeats its first already closes there.
    if (closed && curvePoints.size() > 1 && glm::distance(curvePoints.back(), curvePoints.front()) <= MergeDistance) {
        curvePoints.pop_back();
        // The popped point's index now equals the new size. For a closed A, B, C, A the last entry
        // changes from 3 to 0, so it refers to the first point.
        for (auto& index : curveIndex) {
            if (index && *index == curvePoints.size()) index = 0;
        }
    }

    const std::size_t count = curvePoints.size();
    // Fewer than two distinct points leave the segments and the length table empty, which the
    // queries handle separately.
    if (count < 2) return;
    // Outer control points of an open spline are mirrored so the ends leave straight towards their neighbours.
    auto pointAt = [&](std::ptrdiff_t i) -> glm::dvec3 {
        const auto n = static_cast<std::ptrdiff_t>(count);
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one: with n = 4, index -1 becomes 3.
        if (closed) return curvePoints[static_cast<std::size_t>(((i % n) + n) % n)];
        if (i < 0) return 2.0 * curvePoints[0] - curvePoints[1];
        if (i >= n) return 2.0 * curvePoints[count - 1] - curvePoints[count - 2];
        return curvePoints[static_cast<std::size_t>(i)];
    };

    const std::size_t segmentCount = closed ? count : count - 1;
    segments.reserve(segmentCount);
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const glm::dvec3 p0 = pointAt(i - 1);
        const glm::dvec3 p1 = pointAt(i);
        const glm::dvec3 p2 = pointAt(i + 1);
        const glm::dvec3 p3 = pointAt(i + 2);
        // Knot gaps are the square roots of the chord lengths; merging keeps them above zero.
        const double k01 = std::sqrt(glm::distance(p0, p1));
        const double k12 = std::sqrt(glm::distance(p1, p2));
        const double k23 = std::sqrt(glm::distance(p2, p3));
        // Tangents at p1 and p2 for uneven knots. The factor k12 converts them from knot units to
        // the segment's own parameter, which runs from 0 to 1.
        const glm::dvec3 m1 = k12 * ((p1 - p0) / k01 - (p2 - p0) / (k01 + k12) + (p2 - p1) / k12);
        const glm::dvec3 m2 = k12 * ((p2 - p1) / k12 - (p3 - p1) / (k12 + k23) + (p3 - p2) / k23);
        // Coefficients of a + b u + c u² + d u³: u = 0 gives p1, and at u = 1 the tangent terms
        // cancel and leave p2.
        segments.push_back(Segment{p1, m1, -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2, 2.0 * p1 - 2.0 * p2 + m1 + m2});
    }

    // Entry s * SamplesPerSegment is the length at the start of segment s. Three open points make
    // two segments and 129 entries, with the middle point at entry 64.
    cumulativeLength.reserve(segmentCount * SamplesPerSegment + 1);
    cumulativeLength.push_back(0.0);
    constexpr double step = 1.0 / SamplesPerSegment;
    for (std::size_t s = 0; s < segmentCount; ++s) {
        for (std::size_t k = 0; k < SamplesPerSegment; ++k) {
            const double u0 = static_cast<double>(k) * step;
            cumulativeLength.push_back(cumulativeLength.back() + ArcLength(s, u0, u0 + step));
        }
    }
}

glm::dvec3 Spline::Position(std::size_t segment, double u) const {
    const Segment& g = segments[segment];
    return g.a + u * (g.b + u * (g.c + u * g.d));
}

// The derivative with respect to u, not to distance; its length is the speed that ArcLength
// integrates and Locate divides by.
glm::dvec3 Spline::Velocity(std::size_t segment, double u) const {
    const Segment& g = segments[segment];
    return g.b + u * (2.0 * g.c + u * 3.0 * g.d);
}

double Spline::ArcLength(std::size_t segment, double u0, double u1) const {
    const double half = (u1 - u0) / 2.0;
    const double mid = (u0 + u1) / 2.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < GaussNodes.size(); ++i) {
        sum += GaussWeights[i] * glm::length(Velocity(segment, mid + half * GaussNodes[i]));
    }
    return sum * half;
}

// Finds the segment and parameter at a fraction of the total length. EvaluatePosition and
// EvaluateTangent check that segments exist before calling it, since the results index into them.
std::pair<std::size_t, double> Spline::Locate(double t) const {
    const double total = Length();
    const double target = ClampFraction(t) * total;
    if (target <= 0.0) return {0, 0.0};
    if (target >= total) return {segments.size() - 1, 1.0};

    // First sample strictly beyond the target, so zero-length stretches are never chosen.
    const auto beyond = std::upper_bound(cumulativeLength.begin(), cumulativeLength.end(), target);
    if (beyond == cumulativeLength.end()) return {segments.size() - 1, 1.0};
    const auto hi = static_cast<std::size_t>(beyond - cumulativeLength.begin());
    const std::size_t lo = hi - 1;
    // The table is flat across segments: lo = 70 means segment 1, starting at u0 = 6/64.
    const std::size_t segment = lo / SamplesPerSegment;
    const double step = 1.0 / SamplesPerSegment;
    const double u0 = static_cast<double>(lo % SamplesPerSegment) * step;
    const double want = target - cumulativeLength[lo];

    // Newton on the arc length within one lookup step, kept inside the step by bisection.
    double low = u0;
    double high = u0 + step;
    // First guess by linear interpolation in the lookup step. The divisor is above zero because
    // entry hi lies strictly beyond the target and entry lo does not.
    double u = u0 + step * want / (cumulativeLength[hi] - cumulativeLength[lo]);
    for (int iteration = 0; iteration < 8; ++iteration) {
        const double error = ArcLength(segment, u0, u) - want;
        // The tolerance grows with the length of long curves and stays absolute for those shorter
        // than 1. If eight rounds do not reach it, the latest u is used.
        if (std::abs(error) <= 1e-12 * std::max(1.0, total)) break;
        if (error > 0.0) {
            high = u;
        } else {
            low = u;
        }
        const double speed = glm::length(Velocity(segment, u));
        // At zero speed Newton cannot divide, so next becomes low, which fails the strict test
        // below and forces a bisection.
        double next = speed > 0.0 ? u - error / speed : low;
        if (!(next > low && next < high)) next = (low + high) / 2.0;
        u = next;
    }
    return {segment, u};
}

glm::vec3 Spline::EvaluatePosition(double t) const {
    if (curvePoints.empty()) return glm::vec3(0.0f);
    if (segments.empty()) return glm::vec3(curvePoints.front());
    // The ends are the authored points themselves, not the polynomial's rounding of them.
    const double clamped = ClampFraction(t);
    if (clamped <= 0.0) return glm::vec3(curvePoints.front());
    // A closed curve ends where it began, so t = 1 returns the first point.
    if (clamped >= 1.0) return glm::vec3(closed ? curvePoints.front() : curvePoints.back());
    const auto [segment, u] = Locate(clamped);
    return glm::vec3(Position(segment, u));
}

// Returns a unit vector, or zero when there are no segments to take a direction from.
glm::vec3 Spline::EvaluateTangent(double t) const {
    if (segments.empty()) return glm::vec3(0.0f);
    const auto [segment, u] = Locate(t);
    glm::dvec3 direction = Velocity(segment, u);
    // Where the curve doubles straight back on itself it stops dead; head along the segment's chord there.
    if (glm::length(direction) <= 1e-12) direction = Position(segment, 1.0) - Position(segment, 0.0);
    return glm::vec3(glm::normalize(direction));
}

// Points merged into one share a fraction, and a last point that closes the loop by repeating the
// first reports 0, not 1. A point dropped as non-finite gives nullopt, as does an index past the
// end.
std::optional<double> Spline::ControlPointFraction(std::size_t index) const {
    if (index >= curveIndex.size() || !curveIndex[index]) return std::nullopt;
    const double total = Length();
    if (total <= 0.0) return 0.0;
    return cumulativeLength[*curveIndex[index] * SamplesPerSegment] / total;
}

}  // namespace engine
