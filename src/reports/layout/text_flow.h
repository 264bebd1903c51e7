#pragma once

#include <QTextBlock>
#include <QTextDocument>

#include "reports/layout/template.h"

/// A stretch of a TextFlow from `top` to `bottom`, in millimetres.
struct Span {
  double top = 0;
  double bottom = 0;

  double height() const { return bottom - top; }
};

/// HTML laid out as one endless column, of which pages show stretches. All measures are millimetres. Text that cannot
/// be wrapped to the width is made smaller rather than cut off.
class TextFlow {
 public:
  /// A place where a page may end.
  struct Break {
    double y;
    /// The head of the table that goes on below it.
    std::optional<Span> tableHead;
    /// The row that heads the group of rows that goes on below it, repeated under the table's head.
    std::optional<Span> groupHead;
    /// What it cuts of a table that is to stay on one page if it can, the largest first: a group of rows, a row.
    std::vector<Span> kept;
  };

  /// `css` comes from `styleForQt`.
  TextFlow(const QString& html, const QString& css, const Pictures& pictures, double width);

  /// Makes the text smaller, within reason, until it is no higher than that.
  void shrinkTo(double height);

  double width() const { return width_; }
  double height() const;
  bool isBlank() const;
  /// From top to bottom: between lines and between table rows, but not after a heading or before a sum.
  std::vector<Break> breaks() const;
  /// Paints a stretch with its top left corner at the origin of a painter that counts in millimetres.
  void paint(QPainter& painter, Span span) const;

 private:
  void layOut(double scale);
  /// The paragraphs of more than one line that reach over that place, in the document's own units.
  std::vector<QTextBlock> blocksAcross(double y) const;

  QString html_;
  std::unique_ptr<QTextDocument> document_;
  double width_;
  double mmPerUnit_ = 0;
  /// Where each paragraph of more than one line lies, found when it is first painted.
  mutable std::optional<std::vector<std::pair<Span, QTextBlock>>> paragraphs_;
};
