#pragma once

#include <QHeaderView>

#include "data/cursor.h"

class GridModel;

/// A click on the caption of a grid's column.
struct HeaderClick {
  int column;
  /// Ascending at first, reversed by each further click on the column.
  Direction direction;
  Qt::MouseButton button;
};

/// The captions of a grid, which sort its cursor and show its order.
class GridHeader : public QHeaderView {
 public:
  /// `mayReorder` is asked before a click takes effect.
  GridHeader(const GridModel& model, std::function<bool()> mayReorder);

  bool sorts() const { return sortable_ || handler_; }
  void setSortable(bool sortable);
  void onClicked(std::function<void(const HeaderClick&)> handler) { handler_ = std::move(handler); }
  void showSorted(int column, Direction direction);
  /// Puts the arrow on the column by which the cursor is sorted, unless the window sorts by itself.
  void showSourceOrder();

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int column) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void clicked(int column, Qt::MouseButton button);

  const GridModel& model_;
  std::function<bool()> mayReorder_;
  std::function<void(const HeaderClick&)> handler_;
  bool sortable_ = false;
  int sortedColumn_ = -1;
  Direction direction_ = Direction::Ascending;
  /// Where the left button went down on a caption, rather than on a border between two.
  std::optional<QPoint> pressedAt_;
};
