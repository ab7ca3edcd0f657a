#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/core/Handle.h"
#include "platform/sdl/Letterbox.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine
namespace Veltrasko {
class LevelCatalog;
class LevelScreen;
}  // namespace Veltrasko
class LevelResultListener;
class FrameProbe;

// The game as it starts today: straight in one level of the catalogue, in a window on the real
// clock at 60 frames per second, or headless for tools.
//
// Exit codes of Run(): 0 done; 1 an output the options asked for (--dump-state, --screenshot,
// --capture) could not be written, or the level screen could not be built; 2 the game refused to
// start (faulty content, no such level); 3 no window could be opened.
class GameWindowApp {
public:
    GameWindowApp(engine::Engine& engine, const CommandLine& options) : engine(engine), options(options) {}

    // Where the sounds made by the build are, when SDL plays them.
    std::string builtSoundsFolder;
    // Told about every presented frame when set (a measuring run); the window loop ends when it asks.
    FrameProbe* probe = nullptr;

    // Runs until the player quits, the screenshot is written or the headless time is up; returns
    // the process exit code.
    int Run();

    // ---- Pieces, for tools and tests ---------------------------------------------
    // Loads the whole content catalogue; on any fault writes every one of them to standard error
    // and returns false, so the game never starts on half its content.
    bool CheckContent(Veltrasko::LevelCatalog& catalog) const;
    // Builds the scene of the chosen level; false (on standard error) when there is no such level
    // or its screen cannot be built.
    bool BuildLevel(const Veltrasko::LevelCatalog& catalog);
    // What the level shows now, with the screen and window points of the waiting stickmen and the
    // queue so a tool can press on them.
    nlohmann::json State(const platform::Letterbox& box) const;
    // Writes State() to the --dump-state file, if one was given; false when it could not be written
    // (the first such failure is logged as an error).
    bool DumpState(const platform::Letterbox& box);

private:
    // Registers the splash and the game scene and opens the splash; the catalogue goes to the game scene.
    void StartAtSplash(Veltrasko::LevelCatalog catalog);
    int RunHeadless();
    int RunWindow();
    // The back action (Escape, a phone's back key): true when the game used it, false to quit.
    bool UseBackAction();
    // Logs the first failure of each output; later ones only keep the exit code at 1.
    void OutputFailed(bool& reported, const std::string& message);

    engine::Engine& engine;
    const CommandLine& options;
    engine::Handle<Veltrasko::LevelScreen> screen;
    engine::Handle<engine::Camera> camera;
    engine::Handle<LevelResultListener> resultListener;
    std::string levelName;
    bool outputFailed = false;
    bool dumpFailureReported = false;
    bool captureFailureReported = false;
};
