/*
 * Implements waiting for two clocks: one blocks the thread on steady time, the other just moves
 * its own reading.
 */
#include "engine/time/Clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : origin(std::chrono::steady_clock::now()) {}

double RealClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

void RealClock::SleepUntil(double seconds) {
    const auto wake = origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
    std::this_thread::sleep_until(wake);
}

void ManualClock::SleepUntil(double seconds) {
    // A wake time already past changes nothing: at 5.0, sleeping until 3.0 leaves 5.0.
    if (seconds > now) now = seconds;
}

}  // namespace engine
