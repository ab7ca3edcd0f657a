#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "app/lab/LabRunner.h"
#include "engine/core/Engine.h"
#include "engine/services/Version.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "lab") return RunLab(std::vector<std::string>(argv + 2, argv + argc));
    std::string error;
    const auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "popline: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options->dataDir;
    engineOptions.contentDir = options->contentDir;
    if (options->seed) {
        engineOptions.seed = *options->seed;
        engineOptions.randomSeed = false;
    }
    engine::Engine engine(engineOptions);

    std::printf("Popline %.*s\n", static_cast<int>(engine::ApplicationVersion().size()),
                engine::ApplicationVersion().data());
    std::fflush(stdout);
    GameWindowApp app(engine, *options);
    return app.Run();
}
