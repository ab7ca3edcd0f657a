#pragma once

#include "engine/ui/LinearLayout.h"

namespace engine {

// Places its children in a column, first child at the top.
class ColumnLayout : public LinearLayout {
protected:
    bool IsVertical() const override;
};

}  // namespace engine
