#pragma once

namespace engine {

// Stops the program: something needed the current engine and none is running.
[[noreturn]] void NoEngineRunning();

// The instance of T that belongs to the current engine: its World, clock, routines, tweens,
// physics and pointer dispatcher. The engine sets each one when it becomes current and puts the
// previous engine's back when it ends, so a subsystem's facade reaches its own instance and
// never the engine itself.
template <class T>
class CurrentInstance {
public:
    static T& Get() {
        if (!instance) NoEngineRunning();
        return *instance;
    }
    // Null while no engine is running.
    static T* Find() { return instance; }
    static void Set(T* value) { instance = value; }

private:
    static inline T* instance = nullptr;
};

}  // namespace engine
