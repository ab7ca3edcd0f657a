#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/ILog.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

// Tagged log lines "[tag] message" to the engine log and, when a logger component exists, to its
// on-screen text. The registered logger also shows every exception the engine log receives.
// Main thread only; exceptions logged on other threads reach the text in the logger's next OnUpdate.
class Logger final : public engine::Component {
public:
    // ---- Settings ----------------------------------------------------------
    // The text that collects the lines; none leaves the lines in the engine log only.
    engine::Handle<engine::Text> logText;
    // Wraps warning and error lines on screen in colour tags.
    bool enableTextColor = false;
    engine::Color warningColor = engine::Color::White();
    engine::Color errorColor = engine::Color::White();

    // ---- Logging -----------------------------------------------------------
    // Info to the engine log; on screen as is.
    static void Log(const std::string& tag, const std::string& message);
    // Warning to the engine log; on screen through AddWarningLogToText.
    static void LogWarning(const std::string& tag, const std::string& message);
    // Error to the engine log, so it is never lost without a text; on screen through AddErrorLogToText.
    static void LogError(const std::string& tag, const std::string& message);
    // The registered living logger; while none, the first one on an active object is registered.
    static Logger* Instance();

    // ---- On-screen text ----------------------------------------------------
    // Appends "\n" + log to the text, if there is one; the text only grows.
    void AddLogToText(const std::string& log);
    void AddWarningLogToText(const std::string& log);
    void AddErrorLogToText(const std::string& log);
    // "<color=#RRGGBBAA>text</color>", each channel rounded to a byte, upper-case hexadecimal.
    static std::string AddColorTags(const std::string& text, const engine::Color& color);

    // ---- Lifecycle ---------------------------------------------------------
    // Registers this logger, or warns that there is more than one.
    void OnCreate() override;
    // Shows the exceptions that were logged on other threads since the last frame.
    void OnUpdate() override;
    // Unregisters and stops listening to the engine log.
    void OnDestroy() override;
    ~Logger() override;

private:
    // Exception lines logged off the main thread, shared with the log subscription so that a
    // late delivery on a worker never touches a destroyed logger.
    struct PendingLines {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    void Register();
    void Unsubscribe();

    static inline engine::Handle<Logger> instance;
    engine::LogSubscription subscription = 0;
    std::shared_ptr<PendingLines> pending = std::make_shared<PendingLines>();
};

}  // namespace Veltrasko
