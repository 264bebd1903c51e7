/*
 * Paints laid-out pages on a picture, a printer or a PDF. Every way goes through `Page::paint`,
 * which works in millimetres and gets only the scale of its target, so the outputs agree in
 * layout.
 */
#include "reports/document.h"

#include "core/error.h"
#include "core/folder.h"

namespace {

QPageLayout layoutOf(const Page& page) {
  const bool landscape = page.size.width() > page.size.height();
  // A sheet of 297 x 210 is turned to 210 x 297, recognised as A4 and set to landscape. A 100 x 50
  // label matches no standard size and keeps its measures.
  const QPageSize upright(landscape ? page.size.transposed() : page.size, QPageSize::Millimeter);
  // Only a standard sheet is fed upright and turned; a label roll is as wide as it says.
  if (upright.id() == QPageSize::Custom)
    return {QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, {}};
  return {upright, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
}

void choosePaper(QPagedPaintDevice& device, const Page& page) {
  const QPageLayout layout = layoutOf(page);
  device.setPageSize(layout.pageSize());
  device.setPageOrientation(layout.orientation());
  // Pieces are placed from the paper's corner, so a margin would shift them.
  device.setPageMargins({});
}

}  // namespace

void Page::paint(QPainter& painter, double dotsPerMm) const {
  for (const Piece& piece : pieces) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    // The order matters: scaling first keeps `at` in millimetres, and rotating after the move
    // turns the piece around that point.
    painter.scale(dotsPerMm, dotsPerMm);
    painter.translate(piece.at);
    painter.rotate(piece.rotation);
    piece.text->paint(painter, piece.span);
    painter.restore();
  }
}

QImage Page::image(double dotsPerInch) const {
  const double dotsPerMm = dotsPerInch / 25.4;
  QImage picture((size * dotsPerMm).toSize(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  paint(painter, dotsPerMm);
  return picture;
}

bool Document::paintOn(QPagedPaintDevice& device) const {
  QPainter painter;
  for (const Page& page : pages) {
    // The paper must be chosen before the page begins, the first by `begin`, later ones by
    // `newPage`.
    choosePaper(device, page);
    if (!(painter.isActive() ? device.newPage() : painter.begin(&device))) return false;
    page.paint(painter, device.logicalDpiX() / 25.4);
  }
  // A document without pages never starts the painter and counts as failed, so `pdf` throws for
  // it.
  return painter.isActive() && painter.end();
}

QByteArray Document::pdf() const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setCreator("Yol Zelto");
  if (!paintOn(writer)) throw Error("Die PDF-Datei konnte nicht erstellt werden.");
  return buffer.data();
}

void Document::savePdf(const Folder& folder, const QString& name) const { folder.write(name, pdf()); }
