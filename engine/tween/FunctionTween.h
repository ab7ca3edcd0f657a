#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// A tween of any value reached through a getter and a setter. The getter is
// read once, when the tween starts; a getter or setter that throws ends the
// tween quietly with the exception logged.
template <class T>
class FunctionTween final : public Tween {
public:
    FunctionTween(std::function<T()> getter, std::function<void(T)> setter, const T& endValue, float duration)
        : Tween(duration), getter(std::move(getter)), setter(std::move(setter)), endValue(endValue) {
        if (!this->getter || !this->setter) Refuse("A value tween needs both a getter and a setter; it will not play.");
    }

protected:
    void Startup() override {
        try {
            from = getter();
        } catch (const std::exception& error) {
            Fail(std::string("The getter threw: ") + error.what());
            return;
        } catch (...) {
            Fail("The getter threw a non-standard exception.");
            return;
        }
        to = IsRelative() ? TweenValue<T>::Add(from, endValue) : endValue;
        change = TweenValue<T>::Subtract(to, from);
    }

    void Apply(float eased, int cycle) override {
        try {
            setter(TweenValue<T>::At(from, to, change, eased, cycle));
        } catch (const std::exception& error) {
            Fail(std::string("The setter threw: ") + error.what());
        } catch (...) {
            Fail("The setter threw a non-standard exception.");
        }
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue;
    T from{};
    T to{};
    T change{};
};

}  // namespace engine
