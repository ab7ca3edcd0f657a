#include "framework/Logger.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {

std::string TaggedLine(const std::string& tag, const std::string& message) { return "[" + tag + "] " + message; }

// The message, a line break, and the stack trace without its trailing line break.
std::string ExceptionLine(const std::string& message, const std::string& stackTrace) {
    // "boom" with the trace "a\nb\n" becomes "boom\na\nb"; an empty trace still leaves the break
    // after the message.
    std::string trace = stackTrace;
    if (!trace.empty() && trace.back() == '\n') trace.pop_back();
    return message + "\n" + trace;
}

}  // namespace

// ---- Logging ----------------------------------------------------------------

void Logger::Log(const std::string& tag, const std::string& message) {
    const std::string line = TaggedLine(tag, message);
    engine::Log::Info(line);
    if (Logger* logger = Instance()) logger->AddLogToText(line);
}

void Logger::LogWarning(const std::string& tag, const std::string& message) {
    const std::string line = TaggedLine(tag, message);
    engine::Log::Warning(line);
    if (Logger* logger = Instance()) logger->AddWarningLogToText(line);
}

void Logger::LogError(const std::string& tag, const std::string& message) {
    const std::string line = TaggedLine(tag, message);
    // Error level: the subscription takes exceptions only, so this line reaches the text once.
    engine::Log::Error(line);
    if (Logger* logger = Instance()) logger->AddErrorLogToText(line);
}

Logger* Logger::Instance() {
    // The search runs again on each call while no logger is found; without an engine it is
    // skipped.
    if (!instance && engine::Engine::HasCurrent()) {
        if (Logger* found = engine::Engine::Current().FindFirst<Logger>()) found->Register();
    }
    return instance.Get();
}

// ---- On-screen text ---------------------------------------------------------

void Logger::AddLogToText(const std::string& log) {
    if (engine::Text* text = logText.Get()) text->text = text->text + "\n" + log;
}

void Logger::AddWarningLogToText(const std::string& log) {
    AddLogToText(enableTextColor ? AddColorTags(log, warningColor) : log);
}

void Logger::AddErrorLogToText(const std::string& log) {
    AddLogToText(enableTextColor ? AddColorTags(log, errorColor) : log);
}

std::string Logger::AddColorTags(const std::string& text, const engine::Color& color) {
    // Eight hexadecimal digits and the terminating zero; channels 1, 0, 0, 1 give "FF0000FF".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", engine::Color::ToByte(color.r), engine::Color::ToByte(color.g),
                  engine::Color::ToByte(color.b), engine::Color::ToByte(color.a));
    return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

// ---- Lifecycle --------------------------------------------------------------

void Logger::OnCreate() {
    // Instance may have registered this logger before its OnCreate; then neither branch applies.
    if (!instance) {
        Register();
    } else if (instance.Get() != this) {
        engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
    }
}

void Logger::OnUpdate() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(pending->mutex);
        // Swapping empties the shared list in one step, so threads logging exceptions don't wait
        // while the text is extended.
        lines.swap(pending->lines);
    }
    for (const std::string& line : lines) AddErrorLogToText(line);
}

void Logger::OnDestroy() {
    Unsubscribe();
    // Only the registered logger clears the handle; a surplus one must not unregister another.
    if (instance.Get() == this) instance.Reset();
}

Logger::~Logger() { Unsubscribe(); }

void Logger::Register() {
    instance = this;
    // Registering again keeps the existing subscription; a second one would show every exception
    // twice.
    if (subscription != 0) return;
    // The callback holds a handle instead of this, so a delivery after the logger's end finds null
    // and shows nothing.
    const engine::Handle<Logger> self(this);
    // Register must run on the main thread, since the callback compares against the thread id
    // taken here.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<PendingLines> lines = pending;
    subscription = engine::Engine::Current().Log().Subscribe(
        [self, mainThread, lines](engine::LogLevel level, const std::string& message, const std::string& stackTrace) {
            if (level != engine::LogLevel::Exception) return;
            std::string line = ExceptionLine(message, stackTrace);
            if (std::this_thread::get_id() == mainThread) {
                if (Logger* logger = self.Get()) logger->AddErrorLogToText(line);
                return;
            }
            // Off the main thread only the shared list is touched, never the logger or its text.
            std::lock_guard lock(lines->mutex);
            lines->lines.push_back(std::move(line));
        });
}

void Logger::Unsubscribe() {
    if (subscription == 0) return;
    // Without an engine there is no log to leave, but the id is still zeroed, which makes repeated
    // calls harmless.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Log().Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace Veltrasko
