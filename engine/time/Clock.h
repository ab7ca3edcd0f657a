#pragma once

#include <chrono>

namespace engine {

// A monotonic source of seconds that drives the frame loop.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Seconds() const = 0;
    // Waits until the clock reads at least `seconds`.
    virtual void SleepUntil(double seconds) = 0;
};

// The machine's steady clock.
class RealClock final : public IClock {
public:
    RealClock();
    double Seconds() const override;
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point origin;
};

// A clock that only moves when told: sleeping jumps straight to the wake time,
// so tests and tools run game time as fast as the machine allows.
class ManualClock final : public IClock {
public:
    double Seconds() const override { return now; }
    void SleepUntil(double seconds) override;
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};

}  // namespace engine
