#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int count, int per) { return per > 0 ? (count + per - 1) / per : count; }

}  // namespace

// A constraintCount of zero or less counts as 1, which keeps the divisions by it valid.
int GridLayout::Count() const { return std::max(1, constraintCount); }

void GridLayout::AppendSettings(std::vector<float>& key) const {
    Layout::AppendSettings(key);
    key.insert(key.end(),
               {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner),
                static_cast<float>(startAxis), static_cast<float>(constraint), static_cast<float>(constraintCount)});
}

int GridLayout::CellsThatFit(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    // A zero or negative step cannot be divided by, so all children are taken to fit on one line.
    if (step <= 0.0f) return std::max(1, ChildCount());
    // The small allowance keeps an exact fit from losing a cell to rounding.
    const float room = OwnSize(axis) - PaddingAlong(axis) + spacing[axis] + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / step)));
}

void GridLayout::CalculateAxis(int axis) {
    const int children = ChildCount();
    int minCells = 1;
    int preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = preferredCells = Count();
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = preferredCells = std::max(1, CeilDiv(children, Count()));
        } else {
            preferredCells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children)))));
        }
    } else {
        // Rows follow from the columns, which the width pass has settled by now.
        if (constraint == Constraint::FixedColumnCount)
            minCells = std::max(1, CeilDiv(children, Count()));
        else if (constraint == Constraint::FixedRowCount)
            minCells = Count();
        else
            minCells = std::max(1, CeilDiv(children, CellsThatFit(0)));
        preferredCells = minCells;
    }
    const float step = cellSize[axis] + spacing[axis];
    SetLayoutInputForAxis(PaddingAlong(axis) + step * static_cast<float>(minCells) - spacing[axis],
                          PaddingAlong(axis) + step * static_cast<float>(preferredCells) - spacing[axis], 0.0f, axis);
}

void GridLayout::SetChildrenAlongAxis(int axis) {
    const int children = ChildCount();
    if (axis == 0) {
        // Sizes first; the height pass places everything once both counts are known.
        for (int i = 0; i < children; ++i) SetChildAlongAxis(i, 0, 0.0f, cellSize.x);
        return;
    }
    if (children == 0) return;
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = Count();
        rows = std::max(1, CeilDiv(children, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Count();
        columns = std::max(1, CeilDiv(children, rows));
    } else {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    const bool rowsFirst = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, rowsFirst ? columns : rows);
    int usedColumns = 0;
    int usedRows = 0;
    if (rowsFirst) {
        usedColumns = std::clamp(columns, 1, children);
        usedRows = std::clamp(rows, 1, CeilDiv(children, perLine));
    } else {
        usedRows = std::clamp(rows, 1, children);
        usedColumns = std::clamp(columns, 1, CeilDiv(children, perLine));
    }
    const glm::vec2 required(
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y);
    const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < children; ++i) {
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        SetChildAlongAxis(i, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(i, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

}  // namespace engine
