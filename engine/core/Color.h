#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A linear RGBA colour, each channel 0..1 (values outside are kept, not clamped,
// so tweens may overshoot).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // From 8-bit channels, e.g. FromBytes(255, 128, 0).
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // From 0xRRGGBBAA.
    static constexpr Color FromHex(uint32_t rgba) {
        // Each cast keeps the low eight bits, so no mask is needed: 0xFF8000FF shifted by 16 is
        // 0xFF80, which becomes 0x80.
        return FromBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                         static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
    }
    // A channel as 0..255, rounded and clamped.
    static constexpr uint8_t ToByte(float channel) {
        // Clamped first because an out-of-range float has no defined conversion to a byte. Adding
        // 0.5 makes the truncation round: 0.5 gives 127.5, then 128.
        return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel by channel, alpha included: this colour tinted by `other`.
    constexpr Color Times(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
