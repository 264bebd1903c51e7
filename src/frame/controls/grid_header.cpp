#include "frame/controls/grid_header.h"

#include "frame/controls/grid_model.h"
#include "frame/message_box.h"

namespace {

std::vector<SortKey> sortKeysOf(const GridColumn& column) {
  if (column.sortKeys.empty() && column.field) return {*column.field};
  return column.sortKeys;
}

}  // namespace

GridHeader::GridHeader(const GridModel& model, std::function<bool()> mayReorder)
    : QHeaderView(Qt::Horizontal), model_(model), mayReorder_(std::move(mayReorder)) {
  showSorted(-1, Direction::Ascending);
}

void GridHeader::setSortable(bool sortable) {
  setSortIndicatorShown(sortable);
  showSourceOrder();
}

void GridHeader::onClicked(std::function<void(const HeaderClick&)> handler) {
  handler_ = std::move(handler);
  setSortIndicatorShown(true);
}

void GridHeader::showSorted(int column, Direction direction) {
  setSortIndicator(column, direction == Direction::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void GridHeader::showSourceOrder() {
  if (handler_ || !model_.source().isOpen()) return;
  const std::vector<SortKey>& order = model_.source().sortKeys();
  for (int column = 0; column < model_.columnCount() && !order.empty(); ++column) {
    const std::vector<SortKey> keys = sortKeysOf(model_.columns()[column]);
    if (keys.empty() || keys[0].field.hash != order[0].field.hash) continue;
    return showSorted(column, keys[0].descending == order[0].descending ? Direction::Ascending : Direction::Descending);
  }
  showSorted(-1, Direction::Ascending);
}

void GridHeader::clicked(int column, Qt::MouseButton button) {
  if (column < 0 || !isSortIndicatorShown() || !model_.source().isOpen() || !mayReorder_()) return;
  const bool reverses = sortIndicatorSection() == column && sortIndicatorOrder() == Qt::AscendingOrder;
  const Direction direction = reverses ? Direction::Descending : Direction::Ascending;
  if (handler_) {
    showSorted(column, direction);
    guarded([&] { handler_({column, direction, button}); });
    return;
  }
  std::vector<SortKey> keys = sortKeysOf(model_.columns()[column]);
  if (keys.empty() || button != Qt::LeftButton) return;
  for (SortKey& key : keys) key.descending = key.descending != reverses;
  guarded([&] { model_.source().sortBy(keys); });
  showSourceOrder();
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
  const bool onCaption = event->button() == Qt::LeftButton && cursor().shape() != Qt::SplitHCursor;
  pressedAt_ = onCaption ? std::optional(event->pos()) : std::nullopt;
  QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
  QHeaderView::mouseReleaseEvent(event);
  const std::optional<QPoint> pressedAt = std::exchange(pressedAt_, {});
  const int column = logicalIndexAt(event->pos());
  if (pressedAt && logicalIndexAt(*pressedAt) == column) clicked(column, Qt::LeftButton);
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event) { clicked(logicalIndexAt(event->pos()), Qt::RightButton); }
