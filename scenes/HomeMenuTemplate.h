#pragma once

#include <functional>

#include "engine/core/Template.h"

namespace engine {
class Button;
class SceneObject;
class SpriteRegistry;
class Transform;
}  // namespace engine

namespace Veltrasko {

class BtnPlay;
class LevelProgressController;
class MenuContainer;
class MenuScrollSnap;
class MenuSystem;
class MenuSystemUIController;

// The pieces of a built home menu the scene wires to its managers.
struct HomeMenu {
    engine::SceneObject* root = nullptr;  // the menu's canvas, shown and hidden by MenuSystem
    MenuSystem* menuSystem = nullptr;     // the game controller's IMenuSystem
    MenuSystemUIController* ui = nullptr;
    MenuScrollSnap* scrollSnap = nullptr;
    BtnPlay* btnPlay = nullptr;
    LevelProgressController* levelProgress = nullptr;
    MenuContainer* menuContainer = nullptr;
    engine::Button* settingsButton = nullptr;  // opens the popup "settings"
};

// The home menu as an editor would author it: a canvas of three pages on a paged view — the
// Challenge and Leaderboard screens, locked until they are built, and Home in the middle with the
// play button and the vertical level strip — over a bottom bar with a button per page. The top
// 190 units are left free for the top bar (TopBarTemplate).
class HomeMenuTemplate {
public:
    HomeMenuTemplate() = delete;

    static constexpr float kTopBarHeight = 190.0f;
    static constexpr float kBarHeight = 230.0f;
    // One marker and the gap to the next, along the strip.
    static constexpr float kMarkerPitch = 200.0f;
    static constexpr float kMarkerSize = 150.0f;

    // Builds the menu under `parent` (a root canvas of its own when null). Its MenuSystem is not
    // set up: the game controller does that.
    static HomeMenu Build(engine::Transform* parent = nullptr);
    // What fills a screen that is built: the page (covering the space between the top bar and the
    // bottom bar) and the menu made so far, whose controller it may hand its widget to.
    using PageBuilder = std::function<void(engine::SceneObject& page, HomeMenu& menu)>;
    struct Pages {
        PageBuilder challenge;    // empty: the Challenge screen is locked
        PageBuilder leaderboard;  // empty: the Leaderboard screen is locked
        PageBuilder homeExtras;   // more on the Home screen (the prize wheel's button); may be empty
    };
    static HomeMenu Build(engine::Transform* parent, const Pages& builtScreens);

    // The strip's marker and line, as the level strip makes them.
    static engine::Template MarkerTemplate();
    static engine::Template LineTemplate();
    // The bottom bar's button.
    static engine::Template BarButtonTemplate();

    // The menu's icons, drawn from shapes: "menu_home", "menu_challenge", "menu_leaderboard",
    // "menu_lock", "menu_gear", "menu_play", "menu_check".
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
