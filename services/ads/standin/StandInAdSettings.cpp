#include "services/ads/standin/StandInAdSettings.h"

#include <stdexcept>
#include <string>

namespace Veltrasko {

namespace {

constexpr double kLongestSeconds = 600.0;

void ReadSeconds(const nlohmann::json& json, const char* name, float& into) {
    if (!json.contains(name)) return;
    const double value = json.at(name).get<double>();
    if (!(value >= 0.0 && value <= kLongestSeconds)) {
        throw std::runtime_error(std::string(name) + " out of range: " + json.at(name).dump());
    }
    into = static_cast<float>(value);
}

void ReadSwitch(const nlohmann::json& json, const char* name, bool& into) {
    if (json.contains(name)) into = json.at(name).get<bool>();
}

}  // namespace

void StandInAdSettings::LoadFrom(const nlohmann::json& json) {
    ReadSeconds(json, "interstitialCountdownSeconds", interstitialCountdownSeconds);
    ReadSeconds(json, "rewardedCountdownSeconds", rewardedCountdownSeconds);
    ReadSeconds(json, "loadDelaySeconds", loadDelaySeconds);
    ReadSwitch(json, "failToLoad", failToLoad);
    ReadSwitch(json, "closeBeforeGrant", closeBeforeGrant);
}

}  // namespace Veltrasko
