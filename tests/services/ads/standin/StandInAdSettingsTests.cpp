#include "services/ads/standin/StandInAdSettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using Veltrasko::StandInAdSettings;

class StandInAdSettingsTest : public testing_support::EngineTest {
protected:
    void ConfigureOptions(engine::EngineOptions& options) override { options.contentDir = content.Path(); }
    void SetUp() override {
        StandInAdSettings::ResetInstance();
        EngineTest::SetUp();
    }
    void TearDown() override {
        StandInAdSettings::ResetInstance();
        EngineTest::TearDown();
    }
    testing_support::TempFolder content;
};

struct FileCase {
    const char* name;
    const char* text;
    float interstitial, rewarded, delay;
    bool failToLoad, closeBeforeGrant;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class StandInAdSettingsFileTest : public StandInAdSettingsTest, public testing::WithParamInterface<FileCase> {};

TEST_P(StandInAdSettingsFileTest, ReadsWhatIsSoundAndFallsBackWholeOnADamagedValue) {
    const FileCase& c = GetParam();
    content.Write("settings/StandInAdSettings.json", c.text);
    const StandInAdSettings& settings = StandInAdSettings::Instance();
    EXPECT_FLOAT_EQ(settings.interstitialCountdownSeconds, c.interstitial);
    EXPECT_FLOAT_EQ(settings.rewardedCountdownSeconds, c.rewarded);
    EXPECT_FLOAT_EQ(settings.loadDelaySeconds, c.delay);
    EXPECT_EQ(settings.failToLoad, c.failToLoad);
    EXPECT_EQ(settings.closeBeforeGrant, c.closeBeforeGrant);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StandInAdSettingsFileTest,
    testing::Values(
        FileCase{"AllGiven",
                 R"({"interstitialCountdownSeconds": 2, "rewardedCountdownSeconds": 3.5, "loadDelaySeconds": 0,
                     "failToLoad": true, "closeBeforeGrant": true})",
                 2.0f, 3.5f, 0.0f, true, true},
        FileCase{"SomeGiven", R"({"closeBeforeGrant": true})", 5.0f, 5.0f, 1.0f, false, true},
        FileCase{"NegativeDelay", R"({"loadDelaySeconds": -1, "failToLoad": true})", 5.0f, 5.0f, 1.0f, false, false},
        FileCase{"CountdownOfAnHour", R"({"rewardedCountdownSeconds": 3600})", 5.0f, 5.0f, 1.0f, false, false},
        FileCase{"SwitchAsText", R"({"failToLoad": "yes", "rewardedCountdownSeconds": 2})", 5.0f, 5.0f, 1.0f, false,
                 false},
        FileCase{"NotJson", "{", 5.0f, 5.0f, 1.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
