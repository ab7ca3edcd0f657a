#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Veltrasko {

// One card of the stand-in advertising network on screen: what it counts down, when it may be
// closed, when it grants. Templates build its look and point it at its parts; the network then
// starts it with `Begin` and hears from it through the callbacks it gave.
//
// An interstitial counts down, then swaps its countdown for a close button. A rewarded card shows
// its close button from the start (closing early grants nothing), grants when its countdown
// reaches 0, says so for a moment and closes by itself. A banner only takes clicks. The countdowns
// run in real time, also while the game's time is stopped. A closed card destroys its object.
class StandInAdCard : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded, Banner };

    struct Script {
        Kind kind = Kind::Interstitial;
        float countdownSeconds = 5.0f;
        // A rewarded card that runs out reports its close before its grant.
        bool closeBeforeGrant = false;
        std::function<void()> onClosed;
        std::function<void()> onGranted;
        std::function<void()> onClicked;
    };

    // Seconds a rewarded card stays on screen after its grant, saying so.
    static constexpr float kRewardShownSeconds = 0.8f;

    // ---- Parts (set by the templates; each may be missing) ---------------------------
    // The seconds left: "3" on an interstitial, "Reward in 3…" on a rewarded card.
    engine::Handle<engine::Text> countdownText;
    // What carries the countdown, hidden once an interstitial may be closed.
    engine::Handle<engine::SceneObject> countdownBadge;
    engine::Handle<engine::Button> closeButton;
    // The advertised product's button: a tap on it is a click.
    engine::Handle<engine::Button> actionButton;
    // Filled as the countdown runs (a filled image, 0 to 1).
    engine::Handle<engine::Image> progressFill;

    // ---- Running ------------------------------------------------------------------------
    // Starts the card: wires its buttons and shows its first second.
    void Begin(Script script);
    // Forgets the callbacks: the card closes, grants and clicks without telling anyone.
    void Abandon();

    Kind GetKind() const { return script.kind; }
    // "interstitial", "rewarded" or "banner".
    static const char* KindName(Kind kind);
    // Seconds left on the countdown (0 once it ran out).
    float SecondsLeft() const { return secondsLeft; }
    // Its close button is there to press.
    bool CanClose() const { return started && !closed && (script.kind != Kind::Interstitial || secondsLeft <= 0.0f); }
    bool Granted() const { return granted; }
    bool Closed() const { return closed; }
    // Covers the game and takes its taps (interstitial and rewarded cards).
    bool FullScreen() const { return script.kind != Kind::Banner; }

    // What its close button does: closes the card, if it may be closed; a rewarded card closed
    // before its grant grants nothing.
    void Close();
    // The back action: a full-screen card uses it up, closing itself as its close button would.
    // False for a banner.
    bool TakeBackAction();
    // The back action for whatever is on screen: the full-screen card open, if any, takes it.
    static bool TakeBackActionOnScreen();

    void OnUpdate() override;

private:
    void ShowSeconds();
    void Grant();
    // Reports the close (and a grant held for it) and destroys the card's object.
    void Finish();
    static void Run(const std::function<void()>& callback);

    Script script;
    bool started = false;
    bool granted = false;
    bool closed = false;
    float secondsLeft = 0.0f;
    float rewardShownLeft = 0.0f;
    engine::Connection closeClicks;
    engine::Connection actionClicks;
};

}  // namespace Veltrasko
