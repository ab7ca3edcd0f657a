#pragma once

#include <vector>

namespace engine {

// One key of a Curve; tangents are slopes (value per unit of time).
struct CurveKey {
    float time;
    float value;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time through keyframes, joined by cubic Hermite pieces that
// follow each key's tangents, as drawn in a curve editor. Values may overshoot.
class Curve {
public:
    // ---- Construction ------------------------------------------------------
    Curve() = default;
    // Keys are added one by one, so they end up sorted; see AddKey for rejects.
    explicit Curve(const std::vector<CurveKey>& keys);
    // A straight line from (t0, v0) to (t1, v1); a single key if t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1), flat at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // ---- Keys --------------------------------------------------------------
    // Inserts in time order and returns the key's index; returns -1 and changes
    // nothing if a key already sits at that time or any field is not finite.
    int AddKey(const CurveKey& key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value}); }
    // The keys, sorted by time.
    const std::vector<CurveKey>& Keys() const { return keys; }

    // ---- Evaluation --------------------------------------------------------
    // 0 with no keys; the first/last value before/after the keys; else the curve.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys;
};

}  // namespace engine
