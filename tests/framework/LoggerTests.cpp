#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "framework/Logger.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::LogLevel;
using engine::SceneObject;
using Veltrasko::Logger;

namespace {

const std::string kDuplicateWarning = "[Logger] There is more than one Logger in the scene.";

// Builds the text and the logger on separate scene objects, so that a test can destroy one and go
// on looking at the other. The returned references are good only while their objects live.
class LoggerTest : public testing_support::EngineTest {
protected:
    engine::Text& MakeText(const std::string& name = "LogText") {
        return SceneObject::CreateUI(name)->AddComponent<engine::Text>();
    }
    Logger& MakeLogger(engine::Text* text, const std::string& name = "Logger") {
        auto& logger = SceneObject::Create(name)->AddComponent<Logger>();
        // On an active object OnCreate has already run by now, so the logger registers before it
        // has a text. Nothing may be expected on screen until this assignment is done.
        logger.logText = text;
        return logger;
    }
    // The engine-log entries of one level, in order.
    std::vector<std::string> Lines(LogLevel level) {
        std::vector<std::string> lines;
        for (const auto& entry : Log().Entries()) {
            if (entry.level == level) lines.push_back(entry.message);
        }
        return lines;
    }
};

// One call to one level. The function pointer lets the same test body drive the three static log
// functions, and `level` names the engine-log level where the line must turn up.
struct LineCase {
    const char* name;
    void (*call)(const std::string& tag, const std::string& message);
    LogLevel level;
    bool enableTextColor;
    std::string onScreen;  // what the text gains
};

// GoogleTest finds this by argument type and uses it when it describes a parameter, so a failure
// shows the case name instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LoggerLineTest : public LoggerTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LoggerLineTest, WritesTheTaggedLineOnceToTheEngineLogAndOnceOnScreen) {
    const LineCase& c = GetParam();
    auto& text = MakeText();
    // Starting from a text that isn't empty shows that the logger appends and puts a line break
    // before its line: "earlier" becomes "earlier\n[SaveManager] x".
    text.text = "earlier";
    auto& logger = MakeLogger(&text);
    logger.enableTextColor = c.enableTextColor;
    // Two different colours, so that a warning painted with the error colour, or the reverse,
    // fails the comparison.
    logger.warningColor = Color::Red();
    logger.errorColor = Color::Blue();
    // Drops whatever the set-up logged, since the total number of entries is compared with 1
    // below.
    Log().Clear();

    c.call("SaveManager", "x");

    EXPECT_EQ(Lines(c.level), (std::vector<std::string>{"[SaveManager] x"}));
    // The logger both writes to the engine log and listens to it. A second entry here would mean
    // that a line had been fed back.
    EXPECT_EQ(Log().Entries().size(), 1u) << "nothing else, and nothing echoed back";
    EXPECT_EQ(text.text, "earlier\n" + c.onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoggerLineTest,
    ::testing::Values(LineCase{"Info", Logger::Log, LogLevel::Info, false, "[SaveManager] x"},
                      LineCase{"InfoIgnoresColour", Logger::Log, LogLevel::Info, true, "[SaveManager] x"},
                      LineCase{"Warning", Logger::LogWarning, LogLevel::Warning, false, "[SaveManager] x"},
                      LineCase{"WarningInColour", Logger::LogWarning, LogLevel::Warning, true,
                               "<color=#FF0000FF>[SaveManager] x</color>"},
                      LineCase{"Error", Logger::LogError, LogLevel::Error, false, "[SaveManager] x"},
                      LineCase{"ErrorInColour", Logger::LogError, LogLevel::Error, true,
                               "<color=#0000FFFF>[SaveManager] x</color>"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// With no logger in the scene the three calls must still log at their own level, and asking for
// the instance gives null.
TEST_F(LoggerTest, WithoutALoggerEveryLineStillReachesTheEngineLog) {
    Logger::Log("GameManager", "info");
    Logger::LogWarning("GameManager", "warning");
    Logger::LogError("GameManager", "error");

    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{"[GameManager] info"}));
    EXPECT_EQ(Lines(LogLevel::Warning), (std::vector<std::string>{"[GameManager] warning"}));
    EXPECT_EQ(Lines(LogLevel::Error), (std::vector<std::string>{"[GameManager] error"}));
    EXPECT_EQ(Logger::Instance(), nullptr);
}

// A channel is clamped to 0..1, scaled by 255 and rounded to the nearest whole number. For example
// 0.1 gives 25.5, which becomes 26 or 1A, while 0.998 gives 254.49, which becomes 254 or FE. Alpha
// is written even when it is 0 or full.
TEST_F(LoggerTest, AddColorTagsWritesEachChannelAsTwoUpperCaseHexDigits) {
    struct Case {
        Color color;
        std::string expected;
    };
    const Case cases[] = {
        {Color::Red(), "<color=#FF0000FF>text</color>"},
        {Color::White(), "<color=#FFFFFFFF>text</color>"},
        {Color::Clear(), "<color=#00000000>text</color>"},
        {Color(0.7f, 0.5f, 0.25f, 0.0f), "<color=#B3804000>text</color>"},  // 178.5, 127.5, 63.75 round up
        {Color(0.1f, 0.9f, 0.001f, 0.998f), "<color=#1AE600FE>text</color>"},
        {Color(-0.5f, 2.0f, 0.0f, 1.0f), "<color=#00FF00FF>text</color>"},  // out of range clamps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Logger::AddColorTags("text", c.color), c.expected);
    }
}

// The warning is checked before and after the second logger is made, which ties it to the
// duplicate and not to the first registration.
TEST_F(LoggerTest, TheFirstLoggerServesAndASecondOneWarns) {
    auto& firstText = MakeText("FirstText");
    auto& secondText = MakeText("SecondText");
    auto& first = MakeLogger(&firstText, "First");
    EXPECT_FALSE(Logged(LogLevel::Warning, kDuplicateWarning));
    MakeLogger(&secondText, "Second");

    EXPECT_TRUE(Logged(LogLevel::Warning, kDuplicateWarning));
    EXPECT_EQ(Logger::Instance(), &first);
    engine::Log::Exception("boom");
    Logger::Log("Tag", "line");
    // The exception has no trace and adds "\nboom\n"; the tagged line then adds "\n[Tag] line".
    // Together they leave an empty line between the two.
    EXPECT_EQ(firstText.text, "\nboom\n\n[Tag] line");
    EXPECT_EQ(secondText.text, "") << "the duplicate neither listens nor writes";
}

// An exception as logged and the text it must produce. `onScreen` leaves out the leading line
// break, which the test adds for every case.
struct ExceptionCase {
    const char* name;
    std::string message;
    std::string stackTrace;
    std::string onScreen;
};

void PrintTo(const ExceptionCase& c, std::ostream* out) { *out << c.name; }

class LoggerExceptionTest : public LoggerTest, public ::testing::WithParamInterface<ExceptionCase> {};

// The text gains a line break, the message, another line break and the trace without its final
// line break. The break after the message stays even when the trace is empty, so "boom" with no
// trace ends as "\nboom\n", the same as with a trace of just "\n".
TEST_P(LoggerExceptionTest, ExceptionsReachTheTextWithoutTheTraceTrailingLineBreak) {
    const ExceptionCase& c = GetParam();
    auto& text = MakeText();
    MakeLogger(&text);

    engine::Log::Exception(c.message, c.stackTrace);

    EXPECT_EQ(text.text, "\n" + c.onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, LoggerExceptionTest,
    ::testing::Values(ExceptionCase{"TraceEndingInLineBreak", "boom", "at A\nat B\n", "boom\nat A\nat B"},
                      ExceptionCase{"EmptyTrace", "boom", "", "boom\n"},
                      ExceptionCase{"TraceWithoutLineBreak", "boom", "at A", "boom\nat A"},
                      ExceptionCase{"TraceOfOneLineBreak", "boom", "\n", "boom\n"}),
    [](const ::testing::TestParamInfo<ExceptionCase>& info) { return std::string(info.param.name); });

// Plain engine-log entries must stay off the screen, because lines meant for it are written by the
// Logger calls themselves.
TEST_F(LoggerTest, OnlyExceptionsFromTheEngineLogReachTheText) {
    auto& text = MakeText();
    MakeLogger(&text);

    engine::Log::Info("info");
    engine::Log::Warning("warning");
    engine::Log::Error("error");
    EXPECT_EQ(text.text, "");

    // A failing component hook is reported by the engine as an exception.
    struct Failing : engine::Component {
        void OnCreate() override { throw std::runtime_error("awake failed"); }
    };
    SceneObject::Create("Failing")->AddComponent<Failing>();
    // Looks for the thrown words only, so whatever the engine puts around them does not matter
    // here.
    EXPECT_NE(text.text.find("awake failed"), std::string::npos) << text.text;
}

TEST_F(LoggerTest, ExceptionsLoggedOnAnotherThreadReachTheTextInTheNextFrame) {
    auto& text = MakeText();
    MakeLogger(&text);
    Frame();  // started, so that it updates

    std::thread worker([] { engine::Log::Exception("from worker", "at job\n"); });
    // Joining first makes the next check certain: the exception has been logged by then, and the
    // text is still empty because no frame has run since.
    worker.join();
    EXPECT_EQ(text.text, "") << "the text is only touched on the main thread";

    Frame();
    EXPECT_EQ(text.text, "\nfrom worker\nat job");
    // A further frame must add nothing, which shows that the waiting exception was removed when it
    // was written.
    Frame();
    EXPECT_EQ(text.text, "\nfrom worker\nat job");
}

// Asks for the logger from its own OnCreate, as a component woken before the logger would.
class EarlyCaller final : public engine::Component {
public:
    void OnCreate() override { seen = Logger::Instance(); }
    Logger* seen = nullptr;
};

TEST_F(LoggerTest, AskedForBeforeItsOnCreateTheLoggerIsFoundAndListensOnce) {
    auto& text = MakeText();
    SceneObject* object = SceneObject::Create("Logger");
    // While the object is inactive no OnCreate runs, so both components can be added and the text
    // assigned first. Activating it wakes the caller before the logger, as they were added in that
    // order.
    object->SetActive(false);
    auto& caller = object->AddComponent<EarlyCaller>();
    auto& logger = object->AddComponent<Logger>();
    logger.logText = &text;

    object->SetActive(true);

    EXPECT_EQ(caller.seen, &logger);
    EXPECT_FALSE(Logged(LogLevel::Warning, kDuplicateWarning));
    engine::Log::Exception("boom");
    // A second subscription would write the exception twice, giving "\nboom\n\nboom\n".
    EXPECT_EQ(text.text, "\nboom\n") << "subscribed once, not again at its OnCreate";
}

TEST_F(LoggerTest, ADestroyedLoggerIsNotRegisteredAndStopsListening) {
    auto& firstText = MakeText("FirstText");
    auto& secondText = MakeText("SecondText");
    auto& first = MakeLogger(&firstText, "First");
    engine::Destroy(&first.GetSceneObject());
    // `first` refers to a destroyed component after this frame and must not be used again.
    // `firstText` sits on its own object and stays usable.
    Frame();

    engine::Log::Exception("after first");
    EXPECT_EQ(firstText.text, "");
    EXPECT_EQ(Logger::Instance(), nullptr);

    // A logger created later takes over without a duplicate warning.
    auto& second = MakeLogger(&secondText, "Second");
    EXPECT_FALSE(Logged(LogLevel::Warning, kDuplicateWarning));
    EXPECT_EQ(Logger::Instance(), &second);
    Logger::LogError("Tag", "lost?");
    EXPECT_EQ(secondText.text, "\n[Tag] lost?");
    EXPECT_EQ(firstText.text, "");
}

// The second logger was turned away as a duplicate when it was created, so it neither writes nor
// listens at first. It takes over only when a log call finds nobody registered and searches the
// scene.
TEST_F(LoggerTest, AfterTheRegisteredLoggerIsDestroyedTheSearchFindsAnother) {
    auto& firstText = MakeText("FirstText");
    auto& secondText = MakeText("SecondText");
    auto& first = MakeLogger(&firstText, "First");
    auto& second = MakeLogger(&secondText, "Second");
    engine::Destroy(&first.GetSceneObject());
    Frame();

    Logger::Log("Tag", "line");  // searches, registers and subscribes the remaining one

    EXPECT_EQ(Logger::Instance(), &second);
    engine::Log::Exception("boom");
    EXPECT_EQ(secondText.text, "\n[Tag] line\nboom\n");
}

// The logger still lives but its text is gone. The call must get past the dead text and leave its
// line in the engine log.
TEST_F(LoggerTest, ADestroyedTextIsSkipped) {
    auto& text = MakeText();
    MakeLogger(&text);
    engine::Destroy(&text.GetSceneObject());
    Frame();

    Logger::LogError("Tag", "still logged");
    EXPECT_TRUE(Logged(LogLevel::Error, "[Tag] still logged"));
}

}  // namespace
