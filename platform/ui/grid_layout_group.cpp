/*
 * Places children in equal cells and reports the size they need. Both paths take their column
 * count from columns(), so they agree for the same width and children. Rows are rounded up from
 * that count, and the finished block is aligned as a whole inside the padding.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace eng {

int GridLayoutGroup::columns(size_t count, float width) const {
  int n = std::max<int>(1, int(count));
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case GridConstraint::Flexible:
      break;
  }
  float inner = width - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  // The last column needs no gap, so one spacing is added: 320 inside, cells of 100 and gaps of 10
  // give 330 / 110 = 3. The small term keeps float error from losing a column.
  int fit = step > 0 ? int(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
  return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::preferredSizeIn(const ui::RectFrame& own) const {
  size_t n = layoutChildren().size();
  int cols = columns(n, own.size.x);
  int rows = n == 0 ? 0 : int((n + size_t(cols) - 1) / size_t(cols));
  // Two children in a five-column grid ask for the width of two.
  int shownCols = std::min<int>(cols, int(n));
  auto extent = [](int k, float cell, float gap) {
    return k > 0 ? float(k) * cell + float(k - 1) * gap : 0.0f;
  };
  return {extent(shownCols, cellSize.x, spacing.x) + padding.left + padding.right,
          extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::arrangeIn(const ui::RectFrame& own) {
  auto kids = layoutChildren();
  if (kids.empty()) return;
  int cols = columns(kids.size(), own.size.x);
  int rows = int((kids.size() + size_t(cols) - 1) / size_t(cols));
  int usedCols = std::min<int>(cols, int(kids.size()));
  Vec2 block{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
             float(rows) * cellSize.y + float(rows - 1) * spacing.y};
  Vec2 inner = own.size - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 align = alignmentFraction(childAlignment);
  // A block larger than the inner area makes the spare space negative, so it overflows according
  // to the alignment.
  Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    Vec2 offset{start.x + float(col) * (cellSize.x + spacing.x),
                start.y + float(row) * (cellSize.y + spacing.y)};
    place(*kids[i], offset, cellSize);
  }
}

}  // namespace eng
