#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ConsoleLog.h"
#include "engine/services/MemoryLog.h"

namespace engine {
namespace {

// One write and the complete text each stream must hold afterwards; an empty expected string means
// that stream must stay untouched.
struct PrintCase {
    LogLevel level;
    std::string message;
    std::string stackTrace;
    std::string expectedOut;
    std::string expectedErr;
};

TEST(ConsoleLogTest, PrintsEachLevelToItsStreamWithItsPrefix) {
    // The two trace rows fix the line ending: "at A\nat B" gains a final newline, while "at C\n"
    // already has one and gets no second. An empty info message still prints a bare newline.
    const PrintCase cases[] = {
        {LogLevel::Info, "hello", "", "hello\n", ""},
        {LogLevel::Warning, "low on memory", "", "", "[warning] low on memory\n"},
        {LogLevel::Error, "missing file", "", "", "[error] missing file\n"},
        {LogLevel::Exception, "boom", "at A\nat B", "", "[exception] boom\nat A\nat B\n"},
        {LogLevel::Error, "traced", "at C\n", "", "[error] traced\nat C\n"},
        {LogLevel::Info, "", "", "\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // New streams for each case, because str() returns everything written since the stream was
        // made.
        std::ostringstream out;
        std::ostringstream err;
        ConsoleLog log(out, err);
        log.Write(c.level, c.message, c.stackTrace);
        EXPECT_EQ(out.str(), c.expectedOut);
        EXPECT_EQ(err.str(), c.expectedErr);
    }
}

TEST(ConsoleLogTest, QuietLogPrintsNothingButStillDelivers) {
    std::ostringstream out;
    std::ostringstream err;
    ConsoleLog log(out, err, ConsoleLogOptions{.print = false});
    int delivered = 0;
    log.Subscribe([&](LogLevel, const std::string&, const std::string&) { ++delivered; });
    // Info and Error normally go to different streams, so these two calls cover both.
    log.Info("a");
    log.Error("b");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(delivered, 2);
}

TEST(ConsoleLogTest, RecordsOnlyWhenAskedTo) {
    std::ostringstream out;
    std::ostringstream err;
    ConsoleLog plain(out, err);
    plain.Info("not kept");
    EXPECT_TRUE(plain.Entries().empty());

    ConsoleLog recording(out, err, ConsoleLogOptions{.print = true, .record = true});
    recording.Write(LogLevel::Exception, "kept", "trace");
    const auto entries = recording.Entries();
    // ASSERT rather than EXPECT, so the test stops before entries[0] is read from an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Exception);
    EXPECT_EQ(entries[0].message, "kept");
    EXPECT_EQ(entries[0].stackTrace, "trace");
}

// A log is asked whether a line would go anywhere before a costly line is put together: below
// its lowest level nothing is printed, kept or delivered, and a log that neither prints nor keeps
// wants lines only while somebody listens.
TEST(ConsoleLogTest, WantsALineOnlyWhenItWouldGoSomewhere) {
    struct Case {
        const char* name;
        ConsoleLogOptions options;
        bool subscribed;
        std::vector<bool> wanted;  // Info, Warning, Error, Exception
    };
    const std::vector<Case> cases = {
        {"printing", {.print = true}, false, {true, true, true, true}},
        {"recording", {.print = false, .record = true}, false, {true, true, true, true}},
        {"quiet, nobody listens", {.print = false}, false, {false, false, false, false}},
        {"quiet, a subscriber", {.print = false}, true, {true, true, true, true}},
        {"warnings and up",
         {.print = true, .record = true, .lowest = LogLevel::Warning},
         true,
         {false, true, true, true}},
    };
    const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        ConsoleLog log(out, err, c.options);
        int delivered = 0;
        LogSubscription id = 0;
        if (c.subscribed) id = log.Subscribe([&](LogLevel, const std::string&, const std::string&) { ++delivered; });
        int expectedDeliveries = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(log.Wants(levels[i]), c.wanted[i]) << LogLevelName(levels[i]);
            log.Write(levels[i], "line");
            if (c.subscribed && c.wanted[i]) ++expectedDeliveries;
        }
        EXPECT_EQ(delivered, expectedDeliveries);
        if (c.options.record) {
            EXPECT_EQ(log.Entries().size(), static_cast<size_t>(std::count(c.wanted.begin(), c.wanted.end(), true)));
        }
        if (c.options.print && !c.wanted[0]) {
            EXPECT_EQ(out.str(), "") << "Info below the lowest level is not printed";
        }
        if (c.subscribed) {
            log.Unsubscribe(id);
            EXPECT_EQ(log.Wants(LogLevel::Error), c.options.print || c.options.record) << "after unsubscribing";
        }
    }

    ConsoleLog log(ConsoleLogOptions{.print = false, .record = true});
    log.SetLowestLevel(LogLevel::Error);
    log.Warning("dropped");
    log.Error("kept");
    EXPECT_FALSE(log.Wants(LogLevel::Warning));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "kept");
    log.SetLowestLevel(LogLevel::Info);
    EXPECT_TRUE(log.Wants(LogLevel::Info));
}

TEST(MemoryLogTest, RecordsQueriesAndClears) {
    MemoryLog log;
    log.Info("loaded level 3");
    log.Warning("slow frame");
    log.Warning("slow frame again");
    // "level 3" is only part of "loaded level 3", so Contains matches substrings; the next check
    // shows the level has to match as well.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "level 3"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "level 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "again"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
}

class LogSubscriptionTest : public ::testing::Test {
protected:
    MemoryLog log;
    std::vector<std::string> calls;

    // The callback owns a copy of the name but points back to the fixture, so it must not be
    // called after the fixture is gone. Recorder("b") turns the message "m" into "b:m".
    LogCallback Recorder(std::string name) {
        return [this, name](LogLevel, const std::string& message, const std::string&) {
            calls.push_back(name + ":" + message);
        };
    }
};

TEST_F(LogSubscriptionTest, DeliversLevelMessageAndTraceUntilUnsubscribed) {
    // Starts at a level other than the one written below, so the final check can pass only if the
    // callback set it.
    LogLevel seenLevel = LogLevel::Info;
    std::string seenTrace;
    const LogSubscription id = log.Subscribe([&](LogLevel level, const std::string& message, const std::string& trace) {
        seenLevel = level;
        seenTrace = trace;
        calls.push_back(message);
    });
    EXPECT_NE(id, 0u);
    log.Write(LogLevel::Exception, "first", "at X");
    log.Unsubscribe(id);
    log.Info("second");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(seenLevel, LogLevel::Exception);
    EXPECT_EQ(seenTrace, "at X");
}

TEST_F(LogSubscriptionTest, SubscriptionsGetDistinctIdsAndBadIdsAreIgnored) {
    const LogSubscription a = log.Subscribe(Recorder("a"));
    const LogSubscription b = log.Subscribe(Recorder("b"));
    EXPECT_NE(a, b);
    // An empty callback is refused with 0, the value that real ids must differ from.
    EXPECT_EQ(log.Subscribe(LogCallback{}), 0u);
    log.Unsubscribe(0);
    // With small ids the sum lies above both a and b, so it matches neither.
    log.Unsubscribe(a + b + 100);
    log.Unsubscribe(a);
    // Removing a twice must leave b alone, which the single "b:m" below confirms.
    log.Unsubscribe(a);
    log.Info("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"b:m"}));
}

TEST_F(LogSubscriptionTest, SubscriberMayUnsubscribeItselfWhileCalled) {
    // Captured by reference because Subscribe returns the id only after it has taken the callback;
    // it is set before the first message arrives.
    LogSubscription self = 0;
    self = log.Subscribe([&](LogLevel, const std::string& message, const std::string&) {
        calls.push_back("self:" + message);
        log.Unsubscribe(self);
    });
    log.Subscribe(Recorder("other"));
    log.Info("1");
    log.Info("2");
    // "other:1" shows that a removal during delivery does not make the log skip the next
    // subscriber.
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "other:1", "other:2"}));
}

TEST_F(LogSubscriptionTest, SubscriberRemovedByAnEarlierOneIsNotCalledAgain) {
    LogSubscription later = 0;
    // The remover has to subscribe first, so that it runs before its target within the same
    // message.
    log.Subscribe([&](LogLevel, const std::string&, const std::string&) { log.Unsubscribe(later); });
    later = log.Subscribe(Recorder("later"));
    log.Info("1");
    EXPECT_TRUE(calls.empty());
}

TEST_F(LogSubscriptionTest, SubscriberAddedDuringDeliveryStartsWithTheNextMessage) {
    bool added = false;
    log.Subscribe([&](LogLevel, const std::string&, const std::string&) {
        if (!added) {
            added = true;
            log.Subscribe(Recorder("new"));
        }
    });
    log.Info("1");
    log.Info("2");
    // No "new:1" appears, although the recorder was added while "1" was still being delivered.
    EXPECT_EQ(calls, (std::vector<std::string>{"new:2"}));
}

TEST_F(LogSubscriptionTest, SubscriberMayWriteToTheLog) {
    log.Subscribe([&](LogLevel level, const std::string& message, const std::string&) {
        // The level check ends the recursion: the echo is Info, so it triggers no further echo. A
        // log that held a plain mutex while calling subscribers would deadlock here.
        if (level == LogLevel::Error) log.Info("echo " + message);
    });
    log.Error("x");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "echo x"));
}

TEST_F(LogSubscriptionTest, ThrowingSubscriberDoesNotStopTheOthers) {
    // Subscribed first, so an exception that escaped the delivery loop would keep the recorder
    // from being called.
    log.Subscribe([](LogLevel, const std::string&, const std::string&) { throw std::runtime_error("bad subscriber"); });
    log.Subscribe(Recorder("after"));
    EXPECT_NO_THROW(log.Info("m"));
    EXPECT_EQ(calls, (std::vector<std::string>{"after:m"}));
}

TEST(LogThreadingTest, ConcurrentWritersLoseNothing) {
    MemoryLog log;
    // Atomic because several writer threads may be inside the callback at once.
    std::atomic<int> delivered{0};
    log.Subscribe([&](LogLevel, const std::string&, const std::string&) { ++delivered; });
    constexpr int threadCount = 8;
    constexpr int perThread = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is copied, since the loop changes it while the threads run.
        threads.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i) log.Warning("thread " + std::to_string(t));
        });
    }
    // Subscribing and unsubscribing meanwhile must not disturb the writers.
    for (int i = 0; i < 200; ++i) {
        log.Unsubscribe(log.Subscribe([](LogLevel, const std::string&, const std::string&) {}));
    }
    // The totals are final only once each writer has ended: 8 threads times 500 messages gives
    // 4000.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<std::size_t>(threadCount * perThread));
    EXPECT_EQ(delivered.load(), threadCount * perThread);
}

}  // namespace
}  // namespace engine
