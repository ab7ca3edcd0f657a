#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/services/MemoryLog.h"
#include "support/TempFolder.h"

namespace testing_support {

// A fresh headless engine per test: quiet log kept in memory, a fixed seed and
// a data folder of its own that is removed afterwards.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dataFolder.Path().empty());
        dataDir = dataFolder.Path();
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.seed = 12345;
        options.randomSeed = false;
        options.quietLog = true;
        ConfigureOptions(options);
        engine = std::make_unique<engine::Engine>(options);
    }

    void TearDown() override { engine.reset(); }

    // Override to change the options before the engine is made.
    virtual void ConfigureOptions(engine::EngineOptions&) {}

    // One frame of 1/60 s.
    void Frame(double seconds = 1.0 / 60.0) { engine->Step(seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine->Step(seconds);
    }

    engine::MemoryLog& Log() { return static_cast<engine::MemoryLog&>(engine->Log()); }
    // True when some line of the level contains the fragment.
    bool Logged(engine::LogLevel level, const std::string& fragment) { return Log().Contains(level, fragment); }

    TempFolder dataFolder;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
