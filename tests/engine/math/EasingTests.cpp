#include "engine/math/Easing.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double Pi = std::numbers::pi;
using Curve = std::function<double(double)>;

// The Out and InOut forms are built from the In forms by mirroring, which is an
// independent route to the same numbers as the direct formulas in the engine.
Curve Out(Curve in) {
    // Runs the curve backwards and upside down: with InPower(2), t = 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return [in](double t) { return 1.0 - in(1.0 - t); };
}
Curve InOut(Curve in) {
    // Each half is the In form at half size, the second one mirrored. With InPower(2), 0.25 gives
    // 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. The halves meet at 0.5 because in(1) is
    // 1.
    return [in](double t) { return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0; };
}

double InSine(double t) { return 1.0 - std::cos(t * Pi / 2.0); }
Curve InPower(double power) {
    return [power](double t) { return std::pow(t, power); };
}
// The power alone would give 2^-10, about 0.00098, at t = 0, so the start is forced to 0.
double InExpo(double t) { return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0); }
double InCirc(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
Curve InBack(double overshoot) {
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 for 1.70158, and 1 at t =
    // 1 whatever the overshoot.
    return [overshoot](double t) { return t * t * ((overshoot + 1.0) * t - overshoot); };
}
double InElastic(double t) {
    // Without this the formula gives about -0.0005 at t = 0.
    if (t == 0.0 || t == 1.0) return t;
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * Pi / 3.0));
}
// Cannot be built with InOut(InElastic): its wave divides by 4.5 where InElastic divides by 3,
// which gives a different curve.
double InOutElastic(double t) {
    if (t == 0.0 || t == 1.0) return t;
    const double wave = std::sin((20.0 * t - 11.125) * (2.0 * Pi / 4.5));
    return t < 0.5 ? -std::pow(2.0, 20.0 * t - 10.0) * wave / 2.0 : std::pow(2.0, -20.0 * t + 10.0) * wave / 2.0 + 1.0;
}
double OutBounce(double t) {
    const double n1 = 7.5625;
    const double d1 = 2.75;
    // The four parabolas reach 1 where they join, since n1 equals d1 squared. At t = 2 / 2.75 the
    // second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) return n1 * std::pow(t - 1.5 / d1, 2) + 0.75;
    if (t < 2.5 / d1) return n1 * std::pow(t - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(t - 2.625 / d1, 2) + 0.984375;
}
double InBounce(double t) { return 1.0 - OutBounce(1.0 - t); }

struct EaseCase {
    Ease ease;
    Curve reference;
};

// An ease may appear only once, because CaseName turns it into the test name and GoogleTest
// refuses duplicates. InOutBack scales the overshoot by 1.525, so it is not simply InOut of the
// InBack row.
const EaseCase EaseCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, InSine},
    {Ease::OutSine, Out(InSine)},
    {Ease::InOutSine, InOut(InSine)},
    {Ease::InQuad, InPower(2)},
    {Ease::OutQuad, Out(InPower(2))},
    {Ease::InOutQuad, InOut(InPower(2))},
    {Ease::InCubic, InPower(3)},
    {Ease::OutCubic, Out(InPower(3))},
    {Ease::InOutCubic, InOut(InPower(3))},
    {Ease::InQuart, InPower(4)},
    {Ease::OutQuart, Out(InPower(4))},
    {Ease::InOutQuart, InOut(InPower(4))},
    {Ease::InQuint, InPower(5)},
    {Ease::OutQuint, Out(InPower(5))},
    {Ease::InOutQuint, InOut(InPower(5))},
    {Ease::InExpo, InExpo},
    {Ease::OutExpo, Out(InExpo)},
    {Ease::InOutExpo, InOut(InExpo)},
    {Ease::InCirc, InCirc},
    {Ease::OutCirc, Out(InCirc)},
    {Ease::InOutCirc, InOut(InCirc)},
    {Ease::InBack, InBack(1.70158)},
    {Ease::OutBack, Out(InBack(1.70158))},
    {Ease::InOutBack, InOut(InBack(1.70158 * 1.525))},
    {Ease::InElastic, InElastic},
    {Ease::OutElastic, Out(InElastic)},
    {Ease::InOutElastic, InOutElastic},
    {Ease::InBounce, InBounce},
    {Ease::OutBounce, OutBounce},
    {Ease::InOutBounce, InOut(InBounce)},
    // Unset stands for the default ease, and a custom ease has no formula of its own.
    {Ease::Unset, Out(InPower(2))},
    {Ease::INTERNAL_Custom, [](double t) { return t; }},
};

// GoogleTest finds this by argument-dependent lookup and prints the ease name in failures instead
// of the raw bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease); }

std::string CaseName(const testing::TestParamInfo<EaseCase>& info) { return std::string(EaseName(info.param.ease)); }

class EasingFormula : public testing::TestWithParam<EaseCase> {};

TEST_P(EasingFormula, MatchesClosedFormAtSamplePoints) {
    const EaseCase& c = GetParam();
    // 0.5 is among the samples because the InOut forms switch halves there.
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f}) {
        EXPECT_NEAR(Evaluate(c.ease, t), c.reference(t), 1e-5) << "t = " << t;
    }
}

TEST_P(EasingFormula, EndsExactlyAtZeroAndOne) {
    const Ease ease = GetParam().ease;
    // Tight enough to catch a missing special case at t = 0, where the bare exponential is off by
    // about 0.001.
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6);
}

TEST_P(EasingFormula, ClampsTimeOutsideTheUnitRange) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(Evaluate(ease, -0.5f), Evaluate(ease, 0.0f));
    EXPECT_EQ(Evaluate(ease, 1.5f), Evaluate(ease, 1.0f));
    EXPECT_EQ(Evaluate(ease, -std::numeric_limits<float>::infinity()), Evaluate(ease, 0.0f));
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::infinity()), Evaluate(ease, 1.0f));
    // NaN compares false with both limits, so an ordinary clamp can let it through; here it must
    // count as time 0.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), Evaluate(ease, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EasingFormula, testing::ValuesIn(EaseCases), CaseName);

TEST(Easing, DefaultIsOutQuadAndUnsetUsesIt) {
    static_assert(DefaultEase == Ease::OutQuad);
    for (float t : {0.2f, 0.5f, 0.8f}) EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t));
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, OvershootingEasesLeaveTheUnitRange) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    // The wave has already swung up to 0.5 * 0.5 + 1 = 1.25 here.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Easing, BounceIsContinuousWhereItsPiecesMeet) {
    for (double edge : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75}) {
        // The nearest floats on either side fall into different parabolas, so a wrong offset in
        // one of them would show as a jump.
        const float before = std::nextafter(static_cast<float>(edge), 0.0f);
        const float after = std::nextafter(static_cast<float>(edge), 1.0f);
        EXPECT_NEAR(Evaluate(Ease::OutBounce, before), Evaluate(Ease::OutBounce, after), 1e-5) << edge;
    }
}

TEST(EasingNames, RoundTripForEveryEase) {
    std::set<std::string_view> seen;
    // Walks the enumerators as integers, so they must be contiguous from Unset to INTERNAL_Custom;
    // a gap would have no name and stop the test. An ease placed outside that range is not
    // visited.
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::INTERNAL_Custom); ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string_view name = EaseName(ease);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    EXPECT_EQ(EaseName(Ease::InOutQuad), "InOutQuad");
}

TEST(EasingNames, MatchIgnoringCase) {
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("INOUTELASTIC"), Ease::InOutElastic);
}

TEST(EasingNames, UnknownNamesAreRejected) {
    // Partial names, added letters and stray spaces must not match; only letter case is forgiven.
    for (std::string_view name : {"", "Quad", "OutQuadd", "Out Quad", "OutQuad ", "Bounce"}) {
        EXPECT_EQ(EaseFromName(name), std::nullopt) << '"' << name << '"';
    }
    // An integer with no enumerator gives an empty name, which is what lets the round trip above
    // notice gaps.
    EXPECT_TRUE(EaseName(static_cast<Ease>(999)).empty());
}

}  // namespace
}  // namespace engine
