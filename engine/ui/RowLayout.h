#pragma once

#include "engine/ui/LinearLayout.h"

namespace engine {

// Places its children in a row, first child on the left.
class RowLayout : public LinearLayout {
protected:
    bool IsVertical() const override;
};

}  // namespace engine
