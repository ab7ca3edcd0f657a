#pragma once

namespace engine {

class DrawList;

// A component that shows something adds its commands to the frame's list.
// The engine's frame drawer asks every active, enabled component that
// implements this, in creation order.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace engine
