#include "frame/actions.h"

#include <QtWidgets>

#include "data/database.h"

namespace {

/// Whether an event is an input of the user, which begins an action. Whatever else comes (a timer, an answer on a
/// socket, a window that is shown) reads afresh, since the last action has ended once the program had nothing more
/// to do.
bool beginsAnAction(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::Drop: return true;
    default: return false;
  }
}

class ActionWatcher : public QObject {
 public:
  using QObject::QObject;

  /// Rows have been kept: they are forgotten once the program has nothing more to do.
  void rowsKept() {
    if (!askedForQuiet_) askForQuiet();
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == quietType()) return false;
    if (beginsAnAction(*event)) beginAction();
    busy_ = true;
    return false;
  }

  /// The event that comes after all that are waiting; posted again as long as others come in between.
  bool event(QEvent* event) override {
    if (event->type() != quietType()) return QObject::event(event);
    askedForQuiet_ = false;
    if (std::exchange(busy_, false)) {
      askForQuiet();
    } else {
      endAction();
    }
    return true;
  }

  void askForQuiet() {
    askedForQuiet_ = true;
    QCoreApplication::postEvent(this, new QEvent(quietType()), Qt::LowEventPriority);
  }

  static QEvent::Type quietType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
  }

  bool busy_ = false;
  bool askedForQuiet_ = false;
};

}  // namespace

void watchActions() {
  auto* watcher = new ActionWatcher(qApp);
  qApp->installEventFilter(watcher);
  setKeepingNotice([watcher = QPointer(watcher)] {
    if (watcher) watcher->rowsKept();
  });
}
