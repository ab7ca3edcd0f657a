#include "flow/splash/SplashController.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Veltrasko {

namespace {

// The percentage as a whole number, rounded.
std::string Percent(float fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(fraction) * 100.0);
    return text;
}

}  // namespace

engine::Routine SplashController::LoadingCaption() {
    dotCount = 0;
    if (textLoading) textLoading->text = kCaption;
    for (;;) {
        co_await engine::Wait(kDotInterval);
        dotCount = (dotCount + 1) % 4;
        if (textLoading) textLoading->text = std::string(kCaption) + std::string(static_cast<size_t>(dotCount), '.');
    }
}

engine::Routine SplashController::LoadMyLevel(std::string name) {
    load = engine::World::Current().Scenes().LoadSceneInBackground(name);
    if (!load) {
        engine::Log::Error("[SplashController] The scene \"" + name + "\" cannot be loaded; the splash stays");
        co_return;
    }
    loadingName = name;
    load->activateWhenLoaded = false;
    progress = kStartFraction;
    while (!load->IsDone()) {
        progress += (1.0f - progress) * kApproach;
        engine::Log::Info("<Loading Scene : " + name + " : " + Percent(progress) + ">");
        if (progressSlider && progress > progressSlider->Value()) progressSlider->SetValue(progress);
        if (!released && progress * 100.0f >= kFullPercent) {
            if (progressSlider) progressSlider->SetValue(1.0f);
            co_await engine::Wait(kHoldWhenFull);
            released = true;
            load->activateWhenLoaded = true;
        }
        co_await engine::NextFrame();
    }
    LogComplete();
}

void SplashController::LogComplete() {
    if (completeLogged) return;
    completeLogged = true;
    engine::Log::Info("<Loading Complete : " + loadingName + " : 100>");
}

void SplashController::OnStart() {
    StartRoutine(LoadingCaption());
    StartRoutine(LoadMyLevel(sceneName));
}

void SplashController::OnDestroy() {
    if (load && (load->IsDone() || (released && load->progress >= 0.9f))) LogComplete();
}

}  // namespace Veltrasko
