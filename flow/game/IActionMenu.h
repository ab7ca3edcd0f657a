#pragma once

namespace Veltrasko {

// A side menu of item buttons that slide in and out; the game controller hides them when the
// shop is chosen.
class IActionMenu {
public:
    virtual ~IActionMenu() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Veltrasko
