#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// A tween of one property of an engine object, read and written through
// `Access` (see TweenAccessors.h) without any std::function per frame. The
// object is both its target and guarded: destroying it ends the tween quietly.
template <class Access>
class PropertyTween final : public Tween {
public:
    using Subject = typename Access::Subject;
    using Value = typename Access::Value;

    PropertyTween(Subject& subject, const Value& endValue, float duration)
        : Tween(duration), subject(&subject), endValue(endValue) {
        Guard(subject);
        AssignTarget(&subject);
    }

protected:
    void Startup() override {
        from = Access::Read(*subject);
        to = IsRelative() ? TweenValue<Value>::Add(from, endValue) : endValue;
        change = TweenValue<Value>::Subtract(to, from);
    }

    void Apply(float eased, int cycle) override {
        Access::Write(*subject, TweenValue<Value>::At(from, to, change, eased, cycle));
    }

private:
    Subject* subject;
    Value endValue;
    Value from{};
    Value to{};
    Value change{};
};

}  // namespace engine
