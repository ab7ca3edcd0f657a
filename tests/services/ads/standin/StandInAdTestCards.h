#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/standin/IStandInAdListener.h"
#include "services/ads/standin/StandInAdCard.h"
#include "services/ads/standin/StandInAdReport.h"
#include "services/ads/standin/StandInAdSdk.h"

namespace Veltrasko {
// Reports by name in the tests' messages.
inline void PrintTo(StandInAdReport report, std::ostream* out) { *out << StandInAdReportName(report); }
}  // namespace Veltrasko

namespace standin_test {

// Plain cards for the SDK's tests: a full-screen plate with a countdown, a close button and an
// action button (the game's look is the scenes' to test).
inline Veltrasko::StandInAdCard* MakePlainCard(Veltrasko::StandInAdCard::Kind kind, engine::Transform& layer) {
    using engine::SceneObject;
    SceneObject* root = SceneObject::CreateUI("PlainCard", &layer);
    engine::UiTransform* rect = root->GetUiTransform();
    rect->SetAnchors({0, 0}, {1, kind == Veltrasko::StandInAdCard::Kind::Banner ? 0.1f : 1.0f});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>();
    auto& card = root->AddComponent<Veltrasko::StandInAdCard>();
    auto part = [&](const std::string& name, glm::vec2 at) {
        SceneObject* object = SceneObject::CreateUI(name, &root->GetTransform());
        engine::UiTransform* r = object->GetUiTransform();
        r->SetAnchors(at, at);
        r->SetSizeDelta({150, 150});
        return object;
    };
    SceneObject* close = part("Close", {0.9f, 0.9f});
    close->AddComponent<engine::Image>();
    card.closeButton = &close->AddComponent<engine::Button>();
    SceneObject* action = part("Action", {0.5f, 0.3f});
    action->AddComponent<engine::Image>();
    card.actionButton = &action->AddComponent<engine::Button>();
    card.countdownText = &part("Countdown", {0.5f, 0.9f})->AddComponent<engine::Text>();
    return &card;
}

// Every report the SDK gave, with whether it came on the thread that made the recorder.
class RecordingListener : public Veltrasko::IStandInAdListener {
public:
    struct Heard {
        Veltrasko::StandInAdReport report;
        bool onMainThread;
    };

    void OnStandInAdReport(Veltrasko::StandInAdReport report) override {
        std::lock_guard lock(mutex);
        heard.push_back({report, std::this_thread::get_id() == mainThread});
    }
    std::vector<Heard> All() const {
        std::lock_guard lock(mutex);
        return heard;
    }
    std::vector<Veltrasko::StandInAdReport> Reports() const {
        std::vector<Veltrasko::StandInAdReport> reports;
        for (const Heard& h : All()) reports.push_back(h.report);
        return reports;
    }
    bool Has(Veltrasko::StandInAdReport report) const {
        for (const Heard& h : All()) {
            if (h.report == report) return true;
        }
        return false;
    }

private:
    mutable std::mutex mutex;
    std::vector<Heard> heard;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Steps the engine until `done` holds, giving the workers real time between frames; false when
// it still does not after a few seconds.
inline bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame();
    }
    return done();
}

}  // namespace standin_test
