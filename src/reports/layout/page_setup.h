#pragma once

#include <QMarginsF>
#include <QRectF>

#include "reports/layout/markup.h"

/// The `<page>` elements of a layout, of which later ones override earlier ones. All measures are millimetres.
struct PageSetup {
  /// Values that make no sense are an Error.
  explicit PageSetup(const std::vector<Element>& pageElements);

  QSizeF paper{210, 297};
  QMarginsF margins{20, 15, 15, 12};
  /// The paper is as long as what is printed on it.
  bool isRoll = false;
  int copies = 1;
  /// The places of the labels on a sheet, row by row; none for other prints.
  std::vector<QRectF> labels;
  QMarginsF labelPadding;

  double textWidth() const { return paper.width() - margins.left() - margins.right(); }
};
