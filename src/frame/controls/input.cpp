#include "frame/controls/input.h"

#include <QtWidgets>

#include "frame/controls/bad_input.h"
#include "frame/controls/restyle.h"
#include "frame/theme.h"

namespace {

/// Whether the inputs in a widget are locked, for the widgets for which `ui::setLocked` has said so. Every input looks
/// up the widgets around it here, which a property of each would make costly.
std::unordered_map<const QWidget*, bool>& lockedWidgets() {
  // Never destroyed: a widget may go after the program's statics.
  static auto& widgets = *new std::unordered_map<const QWidget*, bool>;
  return widgets;
}

std::optional<bool> lockedHere(const QWidget* widget) {
  const auto& widgets = lockedWidgets();
  const auto found = widgets.find(widget);
  return found == widgets.end() ? std::nullopt : std::optional(found->second);
}

/// Calls a handler for the events of a widget that it wants, and keeps those from the widget when it says so.
class EventHook : public QObject {
 public:
  EventHook(QWidget* widget, std::function<bool(QEvent&)> hook) : QObject(widget), hook_(std::move(hook)) {
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
      combo->lineEdit()->installEventFilter(this);
    }
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override { return hook_(*event); }

  std::function<bool(QEvent&)> hook_;
};

/// Restyles its widget when it is shown, once.
class RestyleOnShow : public QObject {
 public:
  static constexpr char name[] = "restyleOnShow";

  explicit RestyleOnShow(QWidget* widget) : QObject(widget) {
    setObjectName(name);
    widget->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      restyle(static_cast<QWidget*>(watched));
      deleteLater();
    }
    return false;
  }
};

void onLeftButton(QWidget* widget, QEvent::Type type, std::function<void()> handler) {
  new EventHook(widget, [=](QEvent& event) {
    if (event.type() != type || static_cast<QMouseEvent&>(event).button() != Qt::LeftButton) return false;
    if (widget->isEnabled()) guarded(handler);
    return type == QEvent::MouseButtonDblClick;
  });
}

}  // namespace

void Input::bind(const AnyCursor& cursor, const FieldInfo& field) {
  cursor_ = cursor;
  field_ = field;
  shown_ = Value::emptyOf(field.type);
  listener_.reset();
  if (cursor_.isOpen()) {
    // The table's own declaration holds: it may be wider than that of the group of fields.
    if (const int index = cursor_.table().indexOf(field); index >= 0) field_ = cursor_.table().fields()[index];
    listener_ = std::make_unique<QObject>();
    cursor_.changed().listen(listener_.get(), [this](AnyCursor::Change) { follow(); });
  }
  reload();
  updateLock();
}

Value Input::value() const { return cursor_.isOpen() ? cursor_.value(field_) : shown_; }

void Input::setValue(const Value& value) {
  if (cursor_.isOpen()) {
    cursor_.setValue(field_, value);
  } else {
    shown_ = value;
  }
  reload();
}

void Input::reload() {
  shown_ = value();
  shownRecno_ = cursor_.isOpen() ? cursor_.recno() : 0;
  showValue(shown_);
}

void Input::follow() {
  // What is being typed survives changes to other fields.
  const bool moved = cursor_.recno() != shownRecno_;
  if (moved || value() != shown_) reload();
  if (moved) updateLock();
}

void Input::updateLock() {
  bool locked = cursor_.isOpen() && cursor_.eof();
  for (const QWidget* widget = widget_; widget && !locked;
       widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    locked = lockedHere(widget).value_or(false);
  }
  if (std::exchange(locked_, locked) != locked) showLocked(locked);
}

bool Input::accept(const std::function<Value()>& entered) {
  const bool accepted = guarded([&] {
    Value value = entered();
    try {
      for (const auto& check : checks_) value = check(value);
    } catch (const BadInput& bad) {
      throw Refusal(badInput(*widget_, bad.label(), bad.allowed()));
    }
    setValue(value);
  });
  if (accepted) guarded([this] { changed_.announce(); });
  return accepted;
}

std::vector<Input*> inputsIn(QWidget& container) {
  std::vector<Input*> inputs;
  for (QWidget* widget : container.findChildren<QWidget*>() + QList{&container}) {
    auto* input = dynamic_cast<Input*>(widget);
    if (input && widget->window() == container.window()) inputs.push_back(input);
  }
  return inputs;
}

namespace ui {

void enabledWhen(QWidget* widget, std::function<bool()> condition) {
  track(widget, [=] { widget->setEnabled(condition()); });
  // What enables it may still be typed in a box that a click elsewhere does not leave, and the first click would be
  // lost: pressed while disabled, it commits what has been typed and asks again.
  new EventHook(widget, [widget](QEvent& event) {
    if (event.type() != QEvent::MouseButtonPress || widget->isEnabled()) return false;
    const auto inputs = inputsIn(*widget->window());
    if (std::ranges::all_of(inputs, [](Input* input) { return input->commit(); })) refreshTracked(*widget->window());
    return false;
  });
}

void visibleWhen(QWidget* widget, std::function<bool()> condition) {
  track(widget, [=] {
    const bool visible = condition();
    widget->setVisible(visible);
    if (auto* caption = widget->property("caption").value<QWidget*>()) caption->setVisible(visible);
  });
}

void shownIf(QWidget* widget, bool shown) {
  if (widget->parentWidget()) {
    widget->setVisible(shown);
  } else if (!shown) {
    widget->hide();
  }
}

void editableWhen(QWidget* widget, std::function<bool()> condition) {
  track(widget, [=] {
    const bool locked = !condition();
    if (lockedHere(widget) != locked) setLocked(widget, locked);
  });
}

void setLocked(QWidget* widget, bool locked) {
  if (lockedWidgets().insert_or_assign(widget, locked).second) {
    QObject::connect(widget, &QObject::destroyed, [widget] { lockedWidgets().erase(widget); });
  }
  for (Input* input : inputsIn(*widget)) input->updateLock();
}

void restyleWhenShown(QWidget* widget) {
  // An unpolished widget reads its properties when it is polished.
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  if (widget->isVisible()) return restyle(widget);
  if (!widget->findChild<QObject*>(RestyleOnShow::name, Qt::FindDirectChildrenOnly)) new RestyleOnShow(widget);
}

void onRightClick(QWidget* widget, std::function<void()> handler) {
  new EventHook(widget, [=](QEvent& event) {
    if (event.type() == QEvent::ContextMenu && widget->isEnabled()) guarded(handler);
    return event.type() == QEvent::ContextMenu;
  });
}

void onDoubleClick(QWidget* widget, std::function<void()> handler) {
  onLeftButton(widget, QEvent::MouseButtonDblClick, std::move(handler));
}

void onClick(QWidget* widget, std::function<void()> handler) {
  onLeftButton(widget, QEvent::MouseButtonRelease, std::move(handler));
}

void onFocus(QWidget* widget, std::function<void()> handler) {
  new EventHook(widget, [=](QEvent& event) {
    if (event.type() != QEvent::FocusIn) return false;
    // Coming back from a dialog or a menu is no new visit.
    const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) guarded(handler);
    return false;
  });
}

void onFocusMove(QWidget* owner, std::function<void(QWidget* from, QWidget* to)> handler) {
  const auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(qApp, &QApplication::focusChanged, owner,
                                 [owner, handler = std::move(handler)](QWidget* from, QWidget* to) {
                                   if (!owner->window()->isHidden()) handler(from, to);
                                 });
  // A widget says `destroyed` once its own class is gone, before it deletes its children.
  QObject::connect(owner, &QObject::destroyed, [connection] { QObject::disconnect(*connection); });
}

void onKey(QWidget* widget, const QKeySequence& key, std::function<void()> handler) {
  new EventHook(widget, [=](QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const auto& press = static_cast<QKeyEvent&>(event);
    const Qt::Key pressed = press.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(press.key());
    if (QKeyCombination(press.modifiers() & ~Qt::KeypadModifier, pressed) != key[0]) return false;
    guarded(handler);
    return true;
  });
}

}  // namespace ui
