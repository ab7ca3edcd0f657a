#include "services/ads/standin/StandInAdReport.h"

namespace Veltrasko {

std::string_view StandInAdReportName(StandInAdReport report) {
    switch (report) {
        case StandInAdReport::BannerLoaded: return "banner loaded";
        case StandInAdReport::BannerFailedToLoad: return "banner failed to load";
        case StandInAdReport::BannerFailedToShow: return "banner failed to show";
        case StandInAdReport::BannerShown: return "banner shown";
        case StandInAdReport::BannerClicked: return "banner clicked";
        case StandInAdReport::InterstitialLoaded: return "interstitial loaded";
        case StandInAdReport::InterstitialFailedToLoad: return "interstitial failed to load";
        case StandInAdReport::InterstitialFailedToShow: return "interstitial failed to show";
        case StandInAdReport::InterstitialShowing: return "interstitial showing";
        case StandInAdReport::InterstitialClosed: return "interstitial closed";
        case StandInAdReport::InterstitialClicked: return "interstitial clicked";
        case StandInAdReport::RewardedLoaded: return "rewarded loaded";
        case StandInAdReport::RewardedFailedToLoad: return "rewarded failed to load";
        case StandInAdReport::RewardedFailedToShow: return "rewarded failed to show";
        case StandInAdReport::RewardedShowing: return "rewarded showing";
        case StandInAdReport::RewardedClosed: return "rewarded closed";
        case StandInAdReport::RewardedGranted: return "rewarded granted";
        case StandInAdReport::RewardedClicked: return "rewarded clicked";
    }
    return "unknown report";
}

}  // namespace Veltrasko
