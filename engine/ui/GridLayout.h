#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Layout.h"

namespace engine {

// Places its children in cells of one size, row by row or column by column,
// from a chosen corner; the block of cells is aligned by childAlignment.
class GridLayout : public Layout {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // ---- Settings ----------------------------------------------------------------
    glm::vec2 cellSize{100.0f, 100.0f};  // every child is given this size
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;  // where the first child goes
    Axis startAxis = Axis::Horizontal;       // fill rows first, or columns first
    // Flexible fits as many columns (or rows) as the group's size allows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows; at least 1

protected:
    void CalculateAxis(int axis) override;
    void SetChildrenAlongAxis(int axis) override;
    void AppendSettings(std::vector<float>& key) const override;

private:
    int Count() const;
    // How many cells fit along the axis in the group's current size.
    int CellsThatFit(int axis) const;
};

}  // namespace engine
