/*
 * Builds large buttons, alone, in a grid or as a panel of choices, and enlarges fonts in two
 * steps. enlarge only notes the size on the control, and applyEnlarged later turns the notes
 * within a window into style sheets. A control marked after that run keeps its font until
 * applyEnlarged runs again.
 */
#include "money/register/windows/touch.h"

#include <QGridLayout>

#include "frame/ui.h"

namespace money {
namespace {

constexpr char enlargedPoints[] = "enlargedPoints";

void placeInGrid(QGridLayout& grid, int columns, const std::vector<QWidget*>& buttons) {
  for (int i = 0; i < int(buttons.size()); ++i) {
    buttons[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Fills row by row: with 3 columns, the button at index 4 comes into row 1, column 1, both
    // counted from 0.
    grid.addWidget(buttons[i], i / columns, i % columns);
  }
}

}  // namespace

Button* touchButton(const QString& name, const QString& caption, std::function<void()> action) {
  // Qt takes a single & in a caption as the mark of a shortcut key; doubled, it is shown as a
  // character.
  Button* button = ui::button(name, QString(caption).replace('&', "&&"), std::move(action));
  button->setMinimumHeight(44);
  return button;
}

void enlarge(QWidget* control, int points) { control->setProperty(enlargedPoints, points); }

void applyEnlarged(QWidget& window) {
  for (QWidget* control : window.findChildren<QWidget*>()) {
    const QVariant points = control->property(enlargedPoints);
    if (!points.isValid()) continue;
    // An invalid value removes the property, so a further run does not style this control again.
    control->setProperty(enlargedPoints, QVariant());
    control->setStyleSheet(QString("%1 { font-size: %2pt; font-weight: 600; }")
                               .arg(control->metaObject()->className())
                               .arg(points.toInt()));
  }
}

QWidget* buttonGrid(int columns, const std::vector<QWidget*>& buttons) {
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(6);
  for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
  placeInGrid(*grid, columns, buttons);
  return panel;
}

ChoicePanel::ChoicePanel(const QString& name, const QString& title, int columns, const std::vector<Entry>& entries,
                         const std::function<void(const QString&)>& chosen) {
  setObjectName(name);
  for (const Entry& entry : entries) {
    // The callback outlives this constructor, so it holds copies of chosen and entry rather than
    // references to the arguments.
    auto* button = touchButton("cmdChoice" + entry.caption, entry.caption, [chosen, entry] { chosen(entry.caption); });
    button->tip(entry.toolTip)->setEnabled(entry.enabled);
    // Replaces the smaller minimum height that touchButton has set.
    button->setMinimumHeight(64);
    enlarge(button, 12);
    buttons_.push_back(button);
  }
  // The buttons come into the panel last: the scroll area measures its content when it is given it, which styles every
  // button, and a styled button is styled again for each container that it is then moved into.
  QWidget* grid = buttonGrid(columns, {});
  ui::fill(this, ui::grow(ui::group(title, ui::scrolled(ui::column({grid, ui::stretch()})))));
  placeInGrid(*static_cast<QGridLayout*>(grid->layout()), columns, buttons_);
}

void ChoicePanel::focusOn(const QString& caption) const {
  // Finds the button by the object name that the constructor made from the caption. An unknown or
  // empty caption falls back to the first button, and a panel without buttons leaves the focus
  // where it is.
  auto* button = findChild<QWidget*>("cmdChoice" + caption);
  if (!button && !buttons_.empty()) button = buttons_.front();
  if (button) button->setFocus();
}

}  // namespace money
