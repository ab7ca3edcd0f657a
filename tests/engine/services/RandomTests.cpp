#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/services/SeededRandom.h"

namespace engine {
namespace {

// Levels and replays are generated from seeds, so the exact numbers must never drift.
TEST(SeededRandomTest, MatchesTheReferenceSequence) {
    SeededRandom random(0);
    // These raw outputs pin the generator itself; the integers drawn further down also pin how
    // Range maps raw output onto an interval.
    const std::uint64_t expected[] = {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL,
                                      0x6aa594f1262d2d2cULL};
    for (const std::uint64_t value : expected) EXPECT_EQ(random.Next(), value);

    // Seeding again must discard the state left by the four draws above, so the list below depends
    // on 7 alone.
    random.Seed(7);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(random.Range(-10, 10));
    EXPECT_EQ(drawn, (std::vector<int>{4, 4, 8, -6, -6, -9, 6, 6}));
}

TEST(SeededRandomTest, SameSeedReproducesAMixedSequence) {
    // Mixes the three kinds of draw, so each must advance the state identically in both
    // generators. A double holds these int and float values exactly, which makes comparing with ==
    // sound.
    auto draw = [](SeededRandom& random) {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(random.Range(0, 1000));
            values.push_back(random.Range(-1.0f, 1.0f));
            values.push_back(random.Value());
        }
        return values;
    };
    SeededRandom first(12345);
    SeededRandom second(12345);
    SeededRandom other(12346);
    const auto sequence = draw(first);
    EXPECT_EQ(sequence, draw(second));
    EXPECT_NE(sequence, draw(other));
    // first has already made 150 draws, so this passes only if Seed restores the complete starting
    // state.
    first.Seed(12345);
    EXPECT_EQ(sequence, draw(first));
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(SeededRandomTest, IntRangeStaysBelowTheExclusiveUpperBound) {
    const IntRangeCase cases[] = {
        {0, 1}, {0, 2}, {-5, 5}, {-3, -1}, {7, 10}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    SeededRandom random(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        const long long span = static_cast<long long>(c.max) - c.min;
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        if (span <= 20) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(span)) << "every value should turn up";
        }
    }
}

TEST(SeededRandomTest, EmptyOrReversedRangesReturnTheMinimum) {
    SeededRandom random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    // The extreme reversed case, where subtracting the bounds as int would overflow.
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(3.0f, -1.0f), 3.0f);
    // Comparisons with NaN are false, so a plain "max <= min" test would not catch this bound.
    EXPECT_EQ(random.Range(1.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

struct FloatRangeCase {
    float min;
    float max;
};

TEST(SeededRandomTest, FloatRangeStaysWithinTheInclusiveBounds) {
    const FloatRangeCase cases[] = {
        {0.0f, 1.0f}, {-2.5f, 2.5f}, {100.0f, 100.0001f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
    SeededRandom random(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The draws should cover most of the range rather than sit in one spot.
        const double width = static_cast<double>(c.max) - c.min;
        EXPECT_LT(lowest - static_cast<double>(c.min), width * 0.01);
        EXPECT_LT(static_cast<double>(c.max) - highest, width * 0.01);
    }
}

TEST(SeededRandomTest, ValueStaysWithinZeroAndOne) {
    SeededRandom random(8);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(SeededRandomTest, BelowHandlesBoundsThatForceRedraws) {
    // Just over half of all 64-bit values are redrawn for this bound.
    const std::uint64_t bound = (std::uint64_t{1} << 63) + 1;
    SeededRandom random(3);
    int upperHalf = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t value = random.Below(bound);
        ASSERT_LT(value, bound);
        if (value >= bound / 2) ++upperHalf;
    }
    // About 2000 of 4000 draws should land in the upper half. The standard deviation is about 32,
    // so these limits lie more than six deviations away.
    EXPECT_GT(upperHalf, 1800);
    EXPECT_LT(upperHalf, 2200);
    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.Below(1), 0u);
}

// Chi-square statistic of bucket counts against an even spread.
double ChiSquare(const std::vector<int>& counts, int total) {
    // With 60000 draws in 20 buckets, 3000 are expected in each; a bucket holding 3100 adds 100 *
    // 100 / 3000, about 3.3.
    const double expected = static_cast<double>(total) / counts.size();
    double sum = 0;
    for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
    return sum;
}

// A loose bound, far above the 99.9th percentile, so a fixed seed can only fail on real bias.
double ChiSquareLimit(std::size_t buckets) {
    // One less than the buckets, because the counts must add up to the total and so fix the last
    // one.
    const double freedom = static_cast<double>(buckets - 1);
    // The statistic has mean freedom and variance 2 * freedom, so this is the mean plus six
    // deviations plus 10. For 20 buckets it comes to about 66.
    return freedom + 6.0 * std::sqrt(2.0 * freedom) + 10.0;
}

struct UniformIntCase {
    int min;
    int max;
    int buckets;  // values are grouped into this many equal-width buckets
};

TEST(SeededRandomTest, IntRangesAreRoughlyUniform) {
    const UniformIntCase cases[] = {
        {0, 2, 2},       {0, 3, 3}, {-3, 4, 7}, {1, 11, 10}, {0, 100, 100}, {-1000, 1000, 20}, {INT_MIN, INT_MAX, 16},
        {0, 3 << 28, 12}};
    constexpr int draws = 60000;
    SeededRandom random(2024);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(c.max) - c.min);
        const auto buckets = static_cast<std::uint64_t>(c.buckets);
        std::vector<int> counts(buckets, 0);
        for (int i = 0; i < draws; ++i) {
            const std::int64_t value = random.Range(c.min, c.max);
            const auto offset = static_cast<std::uint64_t>(value - c.min);
            ASSERT_LT(offset, span);
            ++counts[offset * buckets / span];
        }
        EXPECT_LT(ChiSquare(counts, draws), ChiSquareLimit(counts.size()));
    }
}

TEST(SeededRandomTest, FloatRangesAndValueAreRoughlyUniform) {
    const FloatRangeCase cases[] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {10.0f, 1000.0f}};
    constexpr int draws = 60000;
    constexpr int buckets = 20;
    SeededRandom random(77);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        std::vector<int> counts(buckets, 0);
        for (int i = 0; i < draws; ++i) {
            const double fraction = (random.Range(c.min, c.max) - static_cast<double>(c.min)) / (c.max - c.min);
            // The upper bound is a legal draw and gives fraction 1.0, hence index 20; the clamp
            // puts it into the last bucket, 19.
            ++counts[std::min(buckets - 1, static_cast<int>(fraction * buckets))];
        }
        EXPECT_LT(ChiSquare(counts, draws), ChiSquareLimit(counts.size()));
    }
    std::vector<int> counts(buckets, 0);
    for (int i = 0; i < draws; ++i) ++counts[std::min(buckets - 1, static_cast<int>(random.Value() * buckets))];
    EXPECT_LT(ChiSquare(counts, draws), ChiSquareLimit(counts.size()));
}

}  // namespace
}  // namespace engine
