#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

// The arithmetic a tween needs on the values it animates: offsets, differences
// and the value part-way along, with an Incremental tween's earlier changes added.
template <class T>
struct TweenValue {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Subtract(const T& a, const T& b) { return a - b; }
    // `from` at 0, exactly `to` at 1, both moved on by `cycle` changes.
    static T At(const T& from, const T& to, const T& change, float eased, int cycle) {
        if (cycle == 0) return eased == 1.0f ? to : from + change * eased;
        const auto times = static_cast<float>(cycle);
        return eased == 1.0f ? to + change * times : from + change * (eased + times);
    }
};

template <>
struct TweenValue<Color> {
    static glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Col(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
    static Color Add(const Color& a, const Color& b) { return Col(Vec(a) + Vec(b)); }
    static Color Subtract(const Color& a, const Color& b) { return Col(Vec(a) - Vec(b)); }
    static Color At(const Color& from, const Color& to, const Color& change, float eased, int cycle) {
        return Col(TweenValue<glm::vec4>::At(Vec(from), Vec(to), Vec(change), eased, cycle));
    }
};

}  // namespace engine
