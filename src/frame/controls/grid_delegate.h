#pragma once

#include <QAbstractItemDelegate>

#include "frame/controls/grid_texts.h"

class GridModel;

/// Paints the cells of a grid. The current row is only tinted, so that its own colours stay legible.
class GridDelegate : public QAbstractItemDelegate {
 public:
  GridDelegate(const GridModel& model, QObject* parent) : QAbstractItemDelegate(parent), model_(model) {}

  /// The space left and right of a cell's content.
  static int padding(const QFontMetrics& metrics) { return metrics.height() / 3 + 1; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /// Shows the column's tool tip, else the whole of a text that is cut.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  const GridModel& model_;
  mutable GridTexts texts_;
};
