#include "view/StickmanPalette.h"

namespace Veltrasko {

engine::Color StickmanPalette::ColorOf(StickmanColor color) {
    switch (color) {
        case StickmanColor::Red: return engine::Color::FromHex(0xE53935FF);
        case StickmanColor::Green: return engine::Color::FromHex(0x43A047FF);
        case StickmanColor::Blue: return engine::Color::FromHex(0x1E88E5FF);
        case StickmanColor::Purple: return engine::Color::FromHex(0x8E24AAFF);
        case StickmanColor::Pink: return engine::Color::FromHex(0xF06292FF);
        case StickmanColor::Yellow: return engine::Color::FromHex(0xFDD835FF);
        case StickmanColor::Orange: return engine::Color::FromHex(0xFB8C00FF);
        case StickmanColor::White: return engine::Color::FromHex(0xF5F5F5FF);
    }
    // Reached only by a value outside the listed colours. Without a default label, the compiler
    // can warn when a new colour has no case.
    return engine::Color::White();
}

engine::Color StickmanPalette::MarkOn(const engine::Color& body) {
    const float luminance = 0.299f * body.r + 0.587f * body.g + 0.114f * body.b;
    return luminance > 0.62f ? engine::Color::FromHex(0x37474FFF) : engine::Color::White();
}

std::string_view StickmanPalette::SymbolOf(StickmanColor color) {
    switch (color) {
        case StickmanColor::Red: return "circle";
        case StickmanColor::Green: return "square";
        case StickmanColor::Blue: return "triangle";
        case StickmanColor::Purple: return "diamond";
        case StickmanColor::Pink: return "heart";
        case StickmanColor::Yellow: return "star";
        case StickmanColor::Orange: return "bar";
        case StickmanColor::White: return "cross";
    }
    return "circle";
}

}  // namespace Veltrasko
