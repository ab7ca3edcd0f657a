#include "scenes/UiTheme.h"

namespace Veltrasko {

engine::Color UiTheme::Ink() { return engine::Color::FromHex(0x2B2D42FF); }
engine::Color UiTheme::Paper() { return engine::Color::FromHex(0xFFF8EDFF); }
engine::Color UiTheme::Accent() { return engine::Color::FromHex(0x3AAE5CFF); }
engine::Color UiTheme::AccentDark() { return engine::Color::FromHex(0x24804AFF); }
engine::Color UiTheme::Muted() { return engine::Color::FromHex(0xD9D2C5FF); }
engine::Color UiTheme::Shade() { return engine::Color(0.08f, 0.1f, 0.18f, 0.55f); }

}  // namespace Veltrasko
