#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A level designer's smooth curve through authored control points, optionally
// closed into a loop, travelled by arc length: t is the fraction of the length.
// Between points it is a centripetal Catmull-Rom, which unlike the uniform kind
// cannot loop back on itself when the points are unevenly spaced.
class Spline {
public:
    // ---- Construction ------------------------------------------------------
    Spline() = default;
    // Non-finite points are kept in Points() but left out of the curve.
    explicit Spline(std::vector<glm::vec3> points, bool closed = false);

    // ---- Control points ----------------------------------------------------
    // Rebuilds the curve; returns false if some points were not finite and were left out.
    bool SetPoints(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& Points() const { return points; }
    // A closed spline runs on from the last point back to the first.
    void SetClosed(bool value);
    bool IsClosed() const { return closed; }

    // ---- Evaluation (t is clamped to [0, 1], NaN counts as 0) ---------------
    // Whole length in world units; 0 with fewer than two distinct points.
    double Length() const { return cumulativeLength.empty() ? 0.0 : cumulativeLength.back(); }
    // The point a fraction t of the length along; the origin with no points.
    glm::vec3 EvaluatePosition(double t) const;
    // Unit direction of travel at t; zero when the spline has no length.
    glm::vec3 EvaluateTangent(double t) const;
    // The fraction of the length at which the curve reaches that control point
    // (0 for a closed spline's first point); nullopt past the end or for a non-finite point.
    std::optional<double> ControlPointFraction(std::size_t index) const;

private:
    // One piece between two neighbouring points: a + b u + c u^2 + d u^3 for u in [0, 1].
    struct Segment {
        glm::dvec3 a, b, c, d;
    };

    void Rebuild();
    glm::dvec3 Position(std::size_t segment, double u) const;
    glm::dvec3 Velocity(std::size_t segment, double u) const;
    double ArcLength(std::size_t segment, double u0, double u1) const;
    // The segment and its parameter at a fraction t of the length.
    std::pair<std::size_t, double> Locate(double t) const;

    std::vector<glm::vec3> points;
    bool closed = false;
    std::vector<glm::dvec3> curvePoints;                 // finite points with repeats merged
    std::vector<std::optional<std::size_t>> curveIndex;  // Points() index -> curvePoints index
    std::vector<Segment> segments;
    std::vector<double> cumulativeLength;  // arc length at each lookup sample
};

}  // namespace engine
