#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(const std::vector<CurveKey>& keys) {
    // Rejected keys are skipped silently; of several keys at one time, the first in the list
    // stays.
    for (const CurveKey& key : keys) AddKey(key);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    Curve curve;
    // The slope 0 avoids a division by zero when the times match; the second AddKey is then
    // refused.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    curve.AddKey(CurveKey{t0, v0, slope, slope});
    curve.AddKey(CurveKey{t1, v1, slope, slope});
    return curve;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve curve;
    curve.AddKey(CurveKey{t0, v0});
    curve.AddKey(CurveKey{t1, v1});
    return curve;
}

int Curve::AddKey(const CurveKey& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
        !std::isfinite(key.outTangent)) {
        return -1;
    }
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const CurveKey& k, float time) { return k.time < time; });
    if (at != keys.end() && at->time == key.time) return -1;
    const auto inserted = keys.insert(at, key);
    // The index holds only until an earlier key is inserted.
    return static_cast<int>(inserted - keys.begin());
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Negated so that a NaN time reads as before the curve rather than poisoning it.
    if (!(time > keys.front().time)) return keys.front().value;
    if (!(time < keys.back().time)) return keys.back().value;

    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
