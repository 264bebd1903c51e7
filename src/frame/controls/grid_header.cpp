/*
 * Sorts the grid by clicks on its header and draws the arrow that shows the order. Without a
 * handler, clicked sorts the model's source and showSourceOrder reads the arrow back from it; with
 * one, the header only records the order and leaves the rest to the handler. A left click counts
 * when press and release fall on the same section, a right click comes in as a context menu event.
 */
#include "frame/controls/grid_header.h"

#include "frame/controls/grid_model.h"
#include "frame/message_box.h"
#include "frame/theme.h"

namespace {

std::vector<SortKey> sortKeysOf(const GridColumn& column) {
  if (column.sortKeys.empty() && column.field) return {*column.field};
  return column.sortKeys;
}

}  // namespace

GridHeader::GridHeader(const GridModel& model, std::function<bool()> mayReorder)
    : QHeaderView(Qt::Horizontal), model_(model), mayReorder_(std::move(mayReorder)) {}

void GridHeader::setSortable(bool sortable) {
  sortable_ = sortable;
  showSourceOrder();
}

void GridHeader::showSorted(int column, Direction direction) {
  sortedColumn_ = column;
  direction_ = direction;
  viewport()->update();
}

/// The arrow stands beside the caption; the style's own would cover a right-aligned one.
void GridHeader::paintSection(QPainter* painter, const QRect& rect, int column) const {
  painter->save();
  QHeaderView::paintSection(painter, rect, column);
  painter->restore();
  if (!sorts() || column != sortedColumn_) return;
  const auto alignment = Qt::Alignment(model_.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
  const QRect caption =
      fontMetrics().boundingRect(rect.adjusted(5, 0, -5, 0), int(alignment), model_.columns()[column].caption);
  const int side = fontMetrics().height() * 2 / 3;
  const int left = alignment.testFlag(Qt::AlignRight) ? caption.left() - side - 4 : caption.right() + 4;
  // Kept inside the section: with a side of 12 and a right edge of 100 the arrow starts at 88 at
  // the latest, even over a long caption.
  const QRect place(std::min(left, rect.right() - side), rect.center().y() - side / 2 + 1, side, side);
  icon(direction_ == Direction::Ascending ? "caret-up-fill" : "caret-down-fill").paint(painter, place);
}

void GridHeader::showSourceOrder() {
  if (handler_ || !model_.source().isOpen()) return;
  const std::vector<SortKey>& order = model_.source().sortKeys();
  for (int column = 0; column < model_.columnCount() && !order.empty(); ++column) {
    const std::vector<SortKey> keys = sortKeysOf(model_.columns()[column]);
    // Only the leading key decides, and the first column that shares it gets the arrow.
    if (keys.empty() || keys[0].field.hash != order[0].field.hash) continue;
    // Ascending means the column's own order: keys that begin descending show it when the source
    // descends too.
    return showSorted(column, keys[0].descending == order[0].descending ? Direction::Ascending : Direction::Descending);
  }
  showSorted(-1, Direction::Ascending);
}

void GridHeader::clicked(int column, Qt::MouseButton button) {
  if (column < 0 || !sorts() || !model_.source().isOpen() || !mayReorder_()) return;
  const bool reverses = sortedColumn_ == column && direction_ == Direction::Ascending;
  const Direction direction = reverses ? Direction::Descending : Direction::Ascending;
  if (handler_) {
    showSorted(column, direction);
    guarded([&] { handler_({column, direction, button}); });
    return;
  }
  std::vector<SortKey> keys = sortKeysOf(model_.columns()[column]);
  if (keys.empty() || button != Qt::LeftButton) return;
  // Flips each key when the order is reversed, so ascending, descending becomes descending,
  // ascending; otherwise the column's own directions stay.
  for (SortKey& key : keys) key.descending = key.descending != reverses;
  guarded([&] { model_.source().sortBy(keys); });
  // Asks the source for its order rather than assuming that the sort took place.
  showSourceOrder();
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
  // The split cursor means that the mouse is over a border, where a press resizes a column and
  // must not sort.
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
