/*
 * Switches one flag, `hides_`, that the covered widgets and their note follow through conditions
 * evaluated on refresh. The timer only ever sets the flag; clearing it takes a call of `lift`, so
 * moving the mouse does not bring the data back.
 */
#include "desktop/shell/windows/privacy_screen.h"

#include <QCursor>
#include <QGridLayout>

#include "core/settings.h"
#include "desktop/shell/windows/shown_when.h"
#include "desktop/shell/windows/state.h"

namespace desktop {

PrivacyScreen::PrivacyScreen(State& state) : state_(state), mouse_(QCursor::pos()) {
  constexpr int shortestInterval = 3000;
  oSettings.dsgv = true;
  QObject::connect(&timerMain_, &QTimer::timeout, &timerMain_, [this] { tick(); });
  const int interval = oSettingSeek(&Settings::dsgvoscreensavertimeout);
  // The timer runs only above 3000 ms: a setting of 3000 or less, 0 included, means no hiding by
  // time.
  if (interval > shortestInterval) timerMain_.start(interval);
}

void PrivacyScreen::cover(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  shownWhen(widget, [this] { return !hides_; });
}

QWidget* PrivacyScreen::coveredWithNote(QWidget* widget) {
  auto* show = ui::button("cmdeinblenden", "einblenden", [this] { lift(); })->tip("Stammdaten bearbeiten");
  QWidget* note = ui::row({ui::picture("eye-slash", 20), "Die Kundendaten sind ausgeblendet.", show});
  cover(widget);
  ui::visibleWhen(note, [this] { return hides_; });
  auto* both = new QWidget;
  auto* layout = new QGridLayout(both);
  layout->setContentsMargins({});
  layout->addWidget(widget, 0, 0);
  // Widget and note share cell 0,0; as the hidden widget keeps its size, the layout does not jump.
  layout->addWidget(note, 0, 0, Qt::AlignCenter);
  return both;
}

void PrivacyScreen::tick() {
  const bool rests = std::exchange(mouse_, QCursor::pos()) == QCursor::pos();
  // Nothing is hidden during an edit, though the mouse position is still noted for the next tick.
  if (rests && state_.editMode() == EditMode::None) drop();
}

void PrivacyScreen::setHiding(bool hides) {
  if (std::exchange(hides_, hides) != hides) state_.window.RefreshForm();
}

}  // namespace desktop
