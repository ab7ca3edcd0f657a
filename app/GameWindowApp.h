#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/core/Handle.h"
#include "platform/sdl/Letterbox.h"

namespace engine {
class Camera;
class Engine;
}
namespace Veltrasko {
class LevelScreen;
}

// The game as it starts today: straight in one level of the catalogue, in a
// window on the real clock at 60 frames per second, or headless for tools.
class GameWindowApp {
public:
    GameWindowApp(engine::Engine& engine, const CommandLine& options) : engine(engine), options(options) {}

    // Runs until the player quits, the screenshot is written or the headless
    // time is up; returns the process exit code.
    int Run();

    // ---- Pieces, for tools and tests ---------------------------------------------
    // Builds the scene of the chosen level; false (logged) when the content is unusable.
    bool BuildLevel();
    // What the level shows now, with the screen and window points of the waiting
    // stickmen and the queue so a tool can press on them.
    nlohmann::json State(const platform::Letterbox& box) const;
    // Writes State() to the --dump-state file, if one was given.
    void DumpState(const platform::Letterbox& box) const;

private:
    int RunHeadless();
    int RunWindow();
    // The back action (Escape, a phone's back key): true when the game used it, false to quit.
    bool UseBackAction();

    engine::Engine& engine;
    const CommandLine& options;
    engine::Handle<Veltrasko::LevelScreen> screen;
    engine::Handle<engine::Camera> camera;
    std::string levelName;
};
