#include "engine/math/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double BackOvershoot = 1.70158;
// The InOut form halves its curve's height, so it needs a larger factor to keep a dip of about
// 0.1, the same as InBack has.
constexpr double BackInOutOvershoot = BackOvershoot * 1.525;
// With the factor 10 on t in the formulas below, one full wave takes 0.3 of the duration; the
// InOut constant with its factor 20 gives 0.225.
constexpr double ElasticStep = 2.0 * Pi / 3.0;
constexpr double ElasticInOutStep = 2.0 * Pi / 4.5;

// Four parabolas of the same steepness, each shifted to its own low point. As n1 is d1 squared,
// the first reaches 1 exactly at t = 1 / d1, and the later ones start and end at 1. At t = 1.5 /
// d1 the second is at its lowest, 0.75.
double OutBounce(double t) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// t is already in [0, 1].
double EvaluateClamped(Ease ease, double t) {
    const double u = 1.0 - t;        // distance from the end, for the Out forms
    const double v = 2.0 - 2.0 * t;  // the mirrored half-time, for the second half of InOut forms
    switch (ease) {
        case Ease::Unset: return EvaluateClamped(DefaultEase, t);
        case Ease::Linear:
        case Ease::INTERNAL_Custom: return t;

        case Ease::InSine: return 1.0 - std::cos(t * Pi / 2.0);
        case Ease::OutSine: return std::sin(t * Pi / 2.0);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0) / 2.0;

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0 - u * u;
        case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - v * v / 2.0;

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0 - u * u * u;
        case Ease::InOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - v * v * v / 2.0;

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0 - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - v * v * v * v / 2.0;

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0 - u * u * u * u * u;
        case Ease::InOutQuint: return t < 0.5 ? 16.0 * t * t * t * t * t : 1.0 - v * v * v * v * v / 2.0;

        // The exponential forms never reach their ends on their own.
        case Ease::InExpo: return t <= 0.0 ? 0.0 : std::exp2(10.0 * t - 10.0);
        case Ease::OutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::exp2(-10.0 * t);
        case Ease::InOutExpo:
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            return t < 0.5 ? std::exp2(20.0 * t - 10.0) / 2.0 : (2.0 - std::exp2(-20.0 * t + 10.0)) / 2.0;

        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - u * u);
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0 : (std::sqrt(1.0 - v * v) + 1.0) / 2.0;

        case Ease::InBack: return (BackOvershoot + 1.0) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: return 1.0 - (BackOvershoot + 1.0) * u * u * u + BackOvershoot * u * u;
        case Ease::InOutBack: {
            constexpr double c = BackInOutOvershoot;
            const double w = 2.0 * t;
            return t < 0.5 ? w * w * ((c + 1.0) * w - c) / 2.0 : (v * v * ((c + 1.0) * -v + c) + 2.0) / 2.0;
        }

        case Ease::InElastic:
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ElasticStep);
        case Ease::OutElastic:
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            return std::exp2(-10.0 * t) * std::sin((10.0 * t - 0.75) * ElasticStep) + 1.0;
        case Ease::InOutElastic: {
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            const double wave = std::sin((20.0 * t - 11.125) * ElasticInOutStep);
            return t < 0.5 ? -(std::exp2(20.0 * t - 10.0) * wave) / 2.0
                           : std::exp2(-20.0 * t + 10.0) * wave / 2.0 + 1.0;
        }

        case Ease::InBounce: return 1.0 - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t;
}

// A new enumerator needs a row here and a larger size, or EaseName returns an empty name for it. A
// size larger than the number of rows would leave blank entries that match an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 33> Names{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::INTERNAL_Custom, "INTERNAL_Custom"},
}};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as negated comparisons so that NaN lands on 0.
    const double clamped = !(t > 0.0f) ? 0.0 : (!(t < 1.0f) ? 1.0 : static_cast<double>(t));
    return static_cast<float>(EvaluateClamped(ease, clamped));
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : Names) {
        if (value == ease) return name;
    }
    return {};
}

// Any row can match, so "unset" and "internal_custom" are accepted as names too.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, known] : Names) {
        if (EqualsIgnoringCase(known, name)) return value;
    }
    return std::nullopt;
}

}  // namespace engine
