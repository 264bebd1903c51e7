/*
 * Paints one grid cell at a time from the GridCell that the model supplies, and answers its size
 * and tool tip. paint lays down the background first and then one kind of content: a button, else
 * a check box, else icon and text. The helpers share the painter and leave pen, brush, font and
 * antialiasing changed, so paint encloses them in save and restore. helpEvent relies on sizeHint
 * to tell whether a text is cut.
 */
#include "frame/controls/grid_delegate.h"

#include "frame/controls/grid_model.h"
#include "frame/message_box.h"

namespace {

QColor withAlpha(QColor color, float alpha) {
  color.setAlphaF(alpha);
  return color;
}

/// A strong colour for frames, whether the palette selects with a strong or a pale one.
QColor accent(const QPalette& palette) {
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  // darker(150) divides the brightness by 1.5, so a pale 240 becomes 160.
  return highlight.lightness() > 190 ? highlight.darker(150) : highlight;
}

// Layers from bottom to top: the cell's own or the usual colour, a faint rule at the bottom, then
// for the selected row a 30 percent tint that lets the colour below show through.
void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const GridCell& cell) {
  const QPalette& palette = option.palette;
  const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
  const QBrush usual = alternate ? palette.alternateBase() : palette.base();
  painter.fillRect(option.rect, cell.look.background.isValid() ? cell.look.background : usual);
  // Not drawLine: Qt blends a translucent line pixel by pixel, and wakes other threads to do so.
  const auto rule = [&](int y, const QColor& color) {
    painter.fillRect(option.rect.left(), y, option.rect.width(), 1, color);
  };
  rule(option.rect.bottom(), withAlpha(palette.text().color(), 0.09F));
  if (!option.state.testFlag(QStyle::State_Selected)) return;

  painter.fillRect(option.rect, withAlpha(accent(palette), 0.3F));
  for (const int y : {option.rect.top(), option.rect.bottom()}) rule(y, withAlpha(accent(palette), 0.55F));
  if (option.state.testFlag(QStyle::State_HasFocus) && (cell.isEditable || cell.isButton)) {
    painter.setPen(accent(palette));
    // drawRect with a one pixel pen covers one pixel more than the width and height it is given,
    // hence the -1.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
}

void paintButton(QPainter& painter, const QStyleOptionViewItem& option, const QString& caption) {
  QRectF face = QRectF(option.rect).adjusted(3.5, 0, -3.5, 0);
  // The face is about as high as the text plus 4, with a margin of at least 2: a row of 40 and a
  // font of 16 give (40 - 16 - 4) / 2 = 10. The half pixel puts the thin outline on pixel centres,
  // so that antialiasing does not blur it.
  const double margin = std::max(2, (option.rect.height() - option.fontMetrics.height() - 4) / 2) + 0.5;
  face.adjust(0, margin, 0, -margin);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(withAlpha(accent(option.palette), 0.6F));
  painter.setBrush(option.palette.base());
  painter.drawRoundedRect(face, 3, 3);
  painter.setPen(option.palette.text().color());
  painter.drawText(face, Qt::AlignCenter, option.fontMetrics.elidedText(caption, Qt::ElideRight, int(face.width())));
}

void paintCheckBox(QPainter& painter, const QStyleOptionViewItem& option, const GridCell& cell) {
  const double side = option.fontMetrics.height() * 3 / 4;
  const QPoint corner = option.rect.center() - QPoint(int(side) / 2, int(side) / 2);
  const QRectF box(corner.x() + 0.5, corner.y() + 0.5, side, side);
  const QColor color = cell.isEditable ? accent(option.palette) : withAlpha(option.palette.text().color(), 0.65F);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(withAlpha(color, cell.isEditable ? 1 : 0.3F));
  painter.setBrush(option.palette.base());
  painter.drawRoundedRect(box, 2, 2);
  if (!*cell.checked) return;
  const auto at = [&](double x, double y) { return box.topLeft() + QPointF(x, y) * side; };
  painter.setPen(QPen(color, side / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({at(0.23, 0.52), at(0.43, 0.72), at(0.78, 0.3)}));
}

void paintContent(QPainter& painter, const QStyleOptionViewItem& option, const GridCell& cell, GridTexts& texts) {
  const int padding = GridDelegate::padding(option.fontMetrics);
  const int line = option.fontMetrics.height();
  QRect space = option.rect.adjusted(padding, 0, -padding, 0);
  if (!cell.icon.isNull()) {
    const Qt::Alignment side = cell.text.isEmpty() ? cell.alignment : Qt::AlignLeft;
    cell.icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, side | Qt::AlignVCenter, {line, line}, space));
    space.setLeft(space.left() + line + padding);
  }

  QFont font = option.font;
  // Bold is only ever added, so a grid font that is bold already stays so; italic and strike-out
  // are overwritten.
  if (cell.look.bold) font.setBold(true);
  font.setItalic(cell.look.italic);
  font.setStrikeOut(cell.look.struckOut);
  painter.setFont(font);
  painter.setPen(cell.look.text.isValid() ? cell.look.text : option.palette.text().color());
  if (space.height() < 2 * line) {
    texts.draw(painter, space, cell.alignment,
               cell.text.contains('\n') ? QString(cell.text).replace('\n', ' ') : cell.text);
    return;
  }
  // Whole lines only, from the top when not all of them fit.
  const int spare = space.height() % option.fontMetrics.lineSpacing();
  // A space of 50 with lines of 16 has 2 to spare: one pixel goes at the top and one at the
  // bottom, leaving 48 for three lines.
  space.adjust(0, spare / 2, 0, spare / 2 - spare);
  const int flags = int(cell.alignment) | Qt::TextWordWrap;
  const bool fits = painter.boundingRect(space, flags, cell.text).height() <= space.height();
  painter.drawText(space, flags | (fits ? Qt::AlignVCenter : Qt::AlignTop), cell.text);
}

}  // namespace

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const GridCell cell = model_.cell(index);
  painter->save();
  painter->setFont(option.font);
  paintBackground(*painter, option, cell);
  if (cell.isButton) {
    paintButton(*painter, option, cell.text);
  } else if (cell.checked) {
    paintCheckBox(*painter, option, cell);
  } else {
    paintContent(*painter, option, cell, texts_);
  }
  painter->restore();
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return option.fontMetrics.size(0, model_.cell(index).text) + QSize(2 * padding(option.fontMetrics) + 2, 0);
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  const Record* row = model_.record(index.row());
  if (!row || event->type() != QEvent::ToolTip) return false;
  QString tip;
  guarded([&] { tip = model_.columns()[index.column()].toolTip(*row); });
  const QSize needed = sizeHint(option, index);
  // boundedTo takes the smaller of each dimension, so the result differs from needed as soon as
  // width or height is exceeded: 120 x 16 in a cell of 100 x 20 becomes 100 x 16.
  if (tip.isEmpty() && needed.boundedTo(option.rect.size()) != needed) tip = model_.cell(index).text;
  if (tip.isEmpty()) return false;
  // Converted from plain text, so that a "<" in the data is not read as markup. The tip goes away
  // when the mouse leaves the cell.
  QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), view->viewport(),
                     option.rect);
  return true;
}
