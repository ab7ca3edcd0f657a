#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shapes a tween can follow from 0 to 1.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Marks a tween driven by its own Curve rather than a formula.
    INTERNAL_Custom,
};

// What a tween uses when its ease is Unset.
constexpr Ease DefaultEase = Ease::OutQuad;

// ---- Evaluation ------------------------------------------------------------
// The eased value at t, with t clamped to [0, 1] (NaN counts as 0); Unset uses
// DefaultEase, INTERNAL_Custom has no formula and evaluates as Linear.
float Evaluate(Ease ease, float t);

// ---- Names (as written in content files) -----------------------------------
// The enumerator's own spelling, e.g. "InOutQuad"; empty for values outside the enum.
std::string_view EaseName(Ease ease);
// The ease with that name, ignoring ASCII case; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
