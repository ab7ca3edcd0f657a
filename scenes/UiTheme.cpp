#include "scenes/UiTheme.h"

namespace Veltrasko {

engine::Color UiTheme::Ink() { return engine::Color::FromHex(0x2B2D42FF); }
engine::Color UiTheme::Paper() { return engine::Color::FromHex(0xFFF8EDFF); }
engine::Color UiTheme::Accent() { return engine::Color::FromHex(0x3AAE5CFF); }
engine::Color UiTheme::AccentDark() { return engine::Color::FromHex(0x24804AFF); }
engine::Color UiTheme::Muted() { return engine::Color::FromHex(0xD9D2C5FF); }
engine::Color UiTheme::Shade() { return engine::Color(0.08f, 0.1f, 0.18f, 0.55f); }
engine::Color UiTheme::Sky() { return engine::Color::FromHex(0x8FD3F4FF); }
engine::Color UiTheme::Gold() { return engine::Color::FromHex(0xF6B93BFF); }
engine::Color UiTheme::Heart() { return engine::Color::FromHex(0xE84855FF); }
engine::Color UiTheme::Locked() { return engine::Color::FromHex(0xA8A39AFF); }
engine::Color UiTheme::OnAccent() { return engine::Color::FromHex(0xFFFFFFFF); }

}  // namespace Veltrasko
