/*
 * Draws a button row by hand in three kinds that share one geometry. The font, the background and
 * the arrow follow from the kind and from whether the row is marked, pressed, hovered or focused.
 * Size and painting use the same font and the same constants, so a change to either must keep both
 * in step.
 */
#include "launcher/shell/windows/navigation_button.h"

#include <QPainter>

#include "frame/theme.h"

namespace launcher {
namespace {

constexpr int margin = 10;
constexpr int iconSide = 18;
// Margin, icon and margin again: 10 + 18 + 10 = 38 pixels.
constexpr int captionLeft = 2 * margin + iconSide;
constexpr int arrowSide = 10;

}  // namespace

NavigationButton::NavigationButton(Kind kind, const QString& name, const QString& caption, QString icon,
                                   std::function<void()> action)
    : Button(name, caption, std::move(action)), kind_(kind), icon_(std::move(icon)) {
  // Qt repaints on entering and leaving with this attribute, which the hover colour in background
  // depends on.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
}

NavigationButton* NavigationButton::markedWhen(std::function<bool()> condition) {
  ui::track(this, [this, condition] {
    if (std::exchange(marked_, condition()) != marked_) update();
  });
  return this;
}

QFont NavigationButton::captionFont() const {
  QFont result = font();
  if (kind_ == Kind::Start) result.setPointSize(result.pointSize() + 1);
  if (kind_ == Kind::Start || marked_) result.setWeight(QFont::DemiBold);
  return result;
}

QSize NavigationButton::sizeHint() const {
  const QFontMetrics metrics(captionFont());
  const int padding = kind_ == Kind::Start ? 17 : kind_ == Kind::Sub ? 7 : 11;
  // Room for the arrow is reserved even when none is drawn. A caption 100 pixels wide gives 38 +
  // 100 + 20 + 10 = 168.
  return {captionLeft + metrics.horizontalAdvance(text()) + 2 * margin + arrowSide, metrics.height() + padding};
}

QColor NavigationButton::background() const {
  const bool touched = underMouse() || hasFocus();
  // An idle panel button returns an invalid colour, which paintEvent takes as a sign to paint no
  // fill.
  if (kind_ == Kind::Panel) return marked_ || isDown() ? theme().gnColorGrey : touched ? theme().gnBlueGrey : QColor();
  // The strongest state wins: a marked button that is pressed gets 70, not 45.
  const int light = isDown() ? 70 : marked_ ? 45 : touched ? 28 : 0;
  return QColor(255, 255, 255, light);
}

void NavigationButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (const QColor fill = background(); fill.isValid()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), 5, 5);
  }
  const QColor ink = kind_ == Kind::Panel ? theme().gnBlue03 : theme().gnFore01;
  const auto drawIcon = [&](const QString& name, int left, int side) {
    ::icon(name, ink).paint(&painter, QRect(left, (height() - side) / 2, side, side));
  };
  // A sub-button has no icon but keeps the caption's indent, so it lines up under its start
  // button.
  if (kind_ != Kind::Sub) drawIcon(icon_, margin, iconSide);
  if (unfolds_ || (marked_ && kind_ == Kind::Panel)) {
    // The arrow points down only for a marked button that unfolds; a marked panel button without
    // sub-buttons points right.
    drawIcon(unfolds_ && marked_ ? "chevron-down" : "chevron-right", width() - margin - arrowSide, arrowSide);
  }
  painter.setFont(captionFont());
  painter.setPen(kind_ == Kind::Panel && !marked_ ? palette().color(QPalette::WindowText) : ink);
  painter.drawText(rect().adjusted(captionLeft, 0, 0, 0), Qt::AlignVCenter, text());
}

}  // namespace launcher
