#include "frame/controls/pick_jump.h"

#include <QtWidgets>

ComboBox* ui::jumpingTo(const QString& next, ComboBox* combo) {
  // The list has closed by the time the pick is reported; only an open one highlights its entries.
  const auto wasOpen = std::make_shared<bool>();
  QObject::connect(combo, &QComboBox::highlighted, combo, [=] { *wasOpen = combo->view()->isVisible(); });
  QObject::connect(combo, &QComboBox::activated, combo, [=] {
    auto* target = combo->window()->findChild<QWidget*>(next);
    if (std::exchange(*wasOpen, false) && target) target->setFocus(Qt::TabFocusReason);
  });
  return combo;
}
