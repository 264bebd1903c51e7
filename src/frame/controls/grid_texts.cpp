#include "frame/controls/grid_texts.h"

namespace {

/// Enough for the cells of a few screens; beyond that the texts are laid out anew.
constexpr size_t mostTexts = 2000;
/// As wide as a line without wrapping may be.
constexpr qreal unlimited = 0x01000000;

std::unique_ptr<QTextLayout> layoutOf(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(unlimited);
  line.setPosition({0, 0});
  layout->endLayout();
  return layout;
}

}  // namespace

const QTextLayout& GridTexts::layOut(QPainter& painter, Key key) {
  if (const auto found = laidOut_.find(key); found != laidOut_.end()) return *found->second;
  if (laidOut_.size() >= mostTexts) laidOut_.clear();
  std::unique_ptr<QTextLayout> layout = layoutOf(key.text, key.font, painter.layoutDirection());
  // Eliding measures the text once more, which only a text that may not fit needs.
  const bool mayNotFit = layout->lineAt(0).naturalTextWidth() > key.width || key.text.back().isSpace();
  if (mayNotFit) {
    const QString elided = painter.fontMetrics().elidedText(key.text, Qt::ElideRight, key.width);
    if (elided != key.text) layout = layoutOf(elided, key.font, painter.layoutDirection());
  }
  return *laidOut_.emplace(std::move(key), std::move(layout)).first->second;
}

void GridTexts::draw(QPainter& painter, const QRect& space, Qt::Alignment alignment, const QString& text) {
  if (text.isEmpty()) return;
  const QTextLine line = layOut(painter, {text, space.width(), painter.font()}).lineAt(0);
  // The same place as drawText gives it.
  const qreal height = line.ascent() + line.descent();
  const qreal width = line.naturalTextWidth();
  const auto offset = [&](qreal extent) {
    if (alignment.testFlag(Qt::AlignRight)) return space.width() - extent;
    return alignment.testFlag(Qt::AlignHCenter) ? (space.width() - extent) / 2 : 0.0;
  };
  const qreal top = space.y() + (space.height() - height) / 2;
  const bool clips = !QRectF(space).contains(QRectF(space.x() + offset(width), top, width, height));
  if (clips) {
    painter.save();
    painter.setClipRect(space, Qt::IntersectClip);
  }
  line.draw(&painter, QPointF(space.x() + offset(line.horizontalAdvance()), top));
  if (clips) painter.restore();
}
