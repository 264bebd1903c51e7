/*
 * Provides the tiles and the grids and cards that hold them. A tile is a button that paints its
 * own icon, caption and note over the style's bevel. Pages pass lists of tiles in which null
 * stands for one left out: onlyIf() makes such nulls, tileGrid() skips them, and tileCard()
 * returns null itself when nothing is left.
 */
#include "launcher/pages/windows/tiles.h"

#include <QtWidgets>

#include "core/settings.h"
#include "core/variants.h"

namespace launcher {
namespace {

class Tile : public Button {
 public:
  Tile(const QString& name, const QString& caption, QString icon, Action action, QString note)
      : Button(name, caption, std::move(action)), icon_(std::move(icon)), note_(std::move(note)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    return {textLeft() + fontMetrics().horizontalAdvance(text()) + margin, tileHeight()};
  }
  // Narrower than sizeHint(), so that a tile may shrink below the width of its caption;
  // paintEvent() then shortens the text with an ellipsis.
  QSize minimumSizeHint() const override { return {120, tileHeight()}; }

 private:
  static constexpr int margin = 10;

  // With a font 16 pixels high a plain tile is 32 high and one with a note 50. Less the 8 pixels
  // paintEvent() keeps free above and below, the latter leaves 34 for two lines.
  int tileHeight() const { return note_.isEmpty() ? fontMetrics().height() + 16 : 2 * fontMetrics().height() + 18; }
  int iconSide() const { return note_.isEmpty() ? 18 : 26; }
  int textLeft() const { return 2 * margin + iconSide(); }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Pressed, a button turns too dark for these colours; the focus shows the press.
    option.state &= ~QStyle::State_Sunken;
    // Draws only the button's body; the style's own label would collide with the text and icon
    // painted below.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QColor muted(110, 118, 128);
    ::icon(icon_, isEnabled() ? theme().gnBlue01 : muted)
        .paint(&painter, QRect(margin, (height() - iconSide()) / 2, iconSide(), iconSide()));
    const QRect room = rect().adjusted(textLeft(), 8, -4, -8);
    const auto write = [&](const QString& line, const QColor& colour, Qt::Alignment place) {
      painter.setPen(colour);
      painter.drawText(room, int(place), painter.fontMetrics().elidedText(line, Qt::ElideRight, room.width()));
    };
    // Written before the font changes, so that the note stays in the normal weight. Both lines
    // share one rectangle, the note at its bottom and the caption at its top.
    write(note_, muted, Qt::AlignBottom);
    QFont captionFont = font();
    if (!note_.isEmpty()) captionFont.setWeight(QFont::DemiBold);
    painter.setFont(captionFont);
    write(text(), isEnabled() ? palette().buttonText().color() : muted,
          note_.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
  }

  QString icon_;
  QString note_;
};

}  // namespace

Button* tile(const QString& name, const QString& caption, const QString& icon, Action action, const QString& note) {
  return new Tile(name, caption, icon, std::move(action), note);
}

QWidget* onlyIf(bool condition, QWidget* tile) {
  if (condition) return tile;
  // The tile was already built as an argument and has no parent yet, so nobody else would delete
  // it.
  delete tile;
  return nullptr;
}

QWidget* tileGrid(const std::vector<QWidget*>& tiles, int columns) {
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins({});
  grid->setSpacing(5);
  grid->setAlignment(Qt::AlignTop);
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  for (QWidget* tile : tiles) {
    // The count of tiles placed so far gives the next cell: with three columns the fourth goes to
    // row 1, column 0. A null tile leaves no gap. The number of columns must be at least 1.
    if (tile) grid->addWidget(tile, grid->count() / columns, grid->count() % columns);
  }
  return panel;
}

QWidget* tileCard(const QString& title, const std::vector<QWidget*>& tiles, int columns) {
  return std::ranges::any_of(tiles, std::identity()) ? ui::group(title, tileGrid(tiles, columns)) : nullptr;
}

Action opening(const QString& window) {
  return [window] { showDesk(window); };
}

bool isPilotInstallation() { return isFirm("KESTRANOVA") || oSettings.yolproject == 1; }

}  // namespace launcher
