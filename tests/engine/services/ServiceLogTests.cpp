#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "engine/services/IPreferences.h"
#include "engine/services/IResources.h"
#include "engine/services/MemoryLog.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// The engine's services were made with the first log; after SetLog destroys it they must write
// into the new one (under ASan a write into the old one is a use-after-free).
class ServiceLogTest : public testing_support::EngineTest {
protected:
    MemoryLog& Replace() {
        auto replacement = std::make_unique<MemoryLog>();
        MemoryLog& fresh = *replacement;
        engine->SetLog(std::move(replacement));
        return fresh;
    }
};

TEST_F(ServiceLogTest, ServicesWriteIntoTheLogThatReplacedTheirs) {
    // Twice, so that the log replaced is once the engine's own and once another replacement.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MemoryLog& fresh = Replace();
        ASSERT_EQ(&engine->Log(), &fresh);

        EXPECT_EQ(engine->Resources().LoadText("../outside.json"), std::nullopt);
        EXPECT_TRUE(fresh.Contains(LogLevel::Warning, "refusing to load resource")) << "content resources";

        // A FIFO in the preferences' place makes the save fail and report.
        const auto file = dataDir / "preferences.json";
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        engine->Preferences().SetString("round", std::to_string(round));
        EXPECT_FALSE(engine->Preferences().Save().Ok());
        EXPECT_TRUE(fresh.Contains(LogLevel::Error, "cannot save preferences")) << "preferences";
        // The last FIFO stays, so the engine's own save at its end fails and reports too.
        if (round == 0) std::filesystem::remove(file);
    }
    engine.reset();
}

// Subscribers of a replaced log keep hearing the engine's log, and an id handed out by the old log
// can never remove someone else's subscription on the new one.
TEST_F(ServiceLogTest, SubscribersMoveToTheLogThatReplacedTheirs) {
    std::vector<std::string> early, late;
    const LogSubscription first = engine->Log().Subscribe(
        [&](LogLevel, const std::string& message, const std::string&) { early.push_back(message); });
    MemoryLog& fresh = Replace();
    const LogSubscription second =
        fresh.Subscribe([&](LogLevel, const std::string& message, const std::string&) { late.push_back(message); });
    EXPECT_NE(first, second);

    engine->Log().Info("after the swap");
    EXPECT_EQ(early, std::vector<std::string>{"after the swap"});
    EXPECT_EQ(late, std::vector<std::string>{"after the swap"});

    engine->Log().Unsubscribe(first);
    engine->Log().Info("once more");
    EXPECT_EQ(early, std::vector<std::string>{"after the swap"});
    EXPECT_EQ(late, (std::vector<std::string>{"after the swap", "once more"}));
}

}  // namespace
}  // namespace engine
