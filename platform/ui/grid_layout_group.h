#pragma once
// Children in a grid of equal cells, filled row by row from the upper left. Each child takes
// the cell size. The column count follows the width (Flexible) or is fixed by a column or
// row count.
#include "platform/ui/layout_group.h"

namespace eng {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void arrangeIn(const ui::RectFrame& own) override;
  Vec2 preferredSizeIn(const ui::RectFrame& own) const override;

 private:
  int columns(size_t count, float width) const;
};

}  // namespace eng
