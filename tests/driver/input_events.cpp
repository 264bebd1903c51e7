/*
 * Builds Qt mouse and key events and sends them straight to a widget, so its handlers have run
 * when a call returns. Clicks on a scroll area go to its viewport. They share sendMouse, which
 * gives focus first and checks before each event that the target still exists and shows.
 */
#include "driver/input_events.h"

#include <QtTest/qtestkeyboard.h>

#include <QtWidgets>

namespace {

QWidget* surfaceOf(QWidget* widget) {
  const auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  return area ? area->viewport() : widget;
}

/// Stops as soon as the widget is gone, as it is when the click has closed its window.
void sendMouse(QWidget* widget, std::initializer_list<QEvent::Type> types, QPoint position, Qt::MouseButton button) {
  if (widget->focusPolicy() & Qt::ClickFocus) widget->setFocus(Qt::MouseFocusReason);
  const QPointer<QWidget> target = surfaceOf(widget);
  for (const QEvent::Type type : types) {
    if (!target || !target->isVisible()) return;
    // An event names the buttons still down after it, so a release reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, position, target->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

}  // namespace

void sendKey(QWidget* widget, QKeyCombination key, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, widget, key.key(), text, key.keyboardModifiers());
}

void sendClick(QWidget* widget, QPoint position, Qt::MouseButton button) {
  sendMouse(widget, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}, position, button);
}

void sendDrag(QWidget* widget, QPoint from, QPoint to) {
  sendMouse(widget, {QEvent::MouseButtonPress}, from, Qt::LeftButton);
  QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  sendMouse(widget, {QEvent::MouseButtonRelease}, to, Qt::LeftButton);
}

void sendDoubleClick(QWidget* widget, QPoint position) {
  // Qt reports the second press as a double-click event in place of a press, so these four make up
  // the gesture.
  sendMouse(
      widget,
      {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease},
      position, Qt::LeftButton);
}

void sendRightClick(QWidget* widget, QPoint position) {
  // Found before the click, which may destroy the widget.
  const QPointer<QWidget> target = surfaceOf(widget);
  sendClick(widget, position, Qt::RightButton);
  if (!target) return;
  // A press sent this way raises no context menu by itself, so the request follows as its own
  // event.
  QContextMenuEvent event(QContextMenuEvent::Mouse, position, target->mapToGlobal(position));
  QApplication::sendEvent(target, &event);
}
