#include <cstdio>
#include <string>
#include <vector>

#include "app/BenchCommand.h"
#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "app/OutputFiles.h"
#include "app/lab/LabRunner.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Version.h"

#ifdef POPLINE_SOUNDS_DIR
constexpr const char* kBuiltSounds = POPLINE_SOUNDS_DIR;
#else
constexpr const char* kBuiltSounds = "";
#endif

int main(int argc, char** argv) {
    // The word counts only as the first argument. It is cut off with the program name, so `popline
    // lab a.json` passes just "a.json".
    if (argc >= 2 && std::string(argv[1]) == "lab") return RunLab(std::vector<std::string>(argv + 2, argv + argc));
    if (argc >= 2 && std::string(argv[1]) == "bench") {
        return RunBench(std::vector<std::string>(argv + 2, argv + argc), kBuiltSounds);
    }
    std::string error;
    const auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "popline: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Usage(), stdout);
        // Output is buffered, so a full disk may show only at the flush; without this check the
        // exit code would be 0.
        if (std::fflush(stdout) != 0) {
            std::perror("popline: the options cannot be listed on standard output");
            return 1;
        }
        return 0;
    }
    // Files the tools asked for and the player's own folder are checked before anything runs:
    // a run whose output or progress would go nowhere must not look like a success.
    if (const std::string fault = OutputFilesFault(*options); !fault.empty()) {
        std::fprintf(stderr, "popline: %s\n", fault.c_str());
        return 2;
    }
    const engine::DataFolderResult dataFolder =
        engine::DataFolder::ResolveAndCreate(options->dataDir, engine::DataFolderEnvironment::FromProcess());
    if (!dataFolder.Ok()) {
        std::fprintf(stderr, "popline: %s\n", dataFolder.error.c_str());
        return 2;
    }

    engine::EngineOptions engineOptions;
    engineOptions.dataDir = dataFolder.path;
    engineOptions.contentDir = options->contentDir;
    if (options->seed) {
        engineOptions.seed = *options->seed;
        engineOptions.randomSeed = false;
    }
    engine::Engine engine(engineOptions);

    // The precision argument of %.*s must be an int, hence the cast, and it bounds the read, so no
    // terminating zero is needed.
    std::printf("Popline %.*s\n", static_cast<int>(engine::ApplicationVersion().size()),
                engine::ApplicationVersion().data());
    std::fflush(stdout);
    // Declared after the engine and therefore destroyed before it. The sounds folder is set before
    // Run starts.
    GameWindowApp app(engine, *options);
    app.builtSoundsFolder = kBuiltSounds;
    return app.Run();
}
