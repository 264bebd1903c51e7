#pragma once

#include "reports/layout/text_flow.h"

class Folder;

class QPagedPaintDevice;

/// One sheet of a print. All measures are millimetres.
struct Page {
  struct Piece {
    std::shared_ptr<const TextFlow> text;
    Span span;
    QPointF at;
    /// Degrees clockwise around `at`.
    double rotation = 0;
  };

  QSizeF size;
  std::vector<Piece> pieces;

  /// Paints from the painter's origin, the corner of the paper.
  void paint(QPainter& painter, double dotsPerMm) const;
  QImage image(double dotsPerInch = 110) const;
};

/// A report laid out in pages, the same for the screen, a printer and a PDF file.
struct Document {
  QString title;
  std::vector<Page> pages;
  int copies = 1;
  /// What the layout wanted to print and the data did not have.
  QStringList unknownNames;

  /// Paints all pages on a printer or PDF writer; false when the device fails.
  bool paintOn(QPagedPaintDevice& device) const;
  QByteArray pdf() const;
  /// Writes the file of that name in the folder whole or not at all, making its sub-folders; a failure is an Error.
  void savePdf(const Folder& folder, const QString& name) const;
};
