#pragma once

#include <string_view>

namespace Veltrasko {

// What the stand-in advertising network tells its listener. The loaded and failed-to-load reports
// come from the worker thread that loaded; the rest from the main thread, as the cards change.
enum class StandInAdReport {
    BannerLoaded,
    BannerFailedToLoad,
    BannerFailedToShow,  // nothing loaded to show
    BannerShown,
    BannerClicked,
    InterstitialLoaded,
    InterstitialFailedToLoad,
    InterstitialFailedToShow,  // nothing loaded, or another card on screen
    InterstitialShowing,
    InterstitialClosed,
    InterstitialClicked,
    RewardedLoaded,
    RewardedFailedToLoad,
    RewardedFailedToShow,
    RewardedShowing,
    RewardedClosed,
    RewardedGranted,
    RewardedClicked,
};

// "interstitial closed", "rewarded granted", ...: the report as the log writes it.
std::string_view StandInAdReportName(StandInAdReport report);

}  // namespace Veltrasko
