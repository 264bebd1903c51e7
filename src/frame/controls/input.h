#pragma once

#include <QWidget>

#include "data/cursor.h"
#include "frame/message_box.h"
#include "frame/refresh.h"

/// What all input controls share: they show one value, which is a field of a cursor's current record or their own.
/// A bound control follows its cursor by itself, and what the user enters goes into the pending record.
class Input {
 public:
  virtual ~Input() = default;

  /// Shows this field from now on. Without a cursor the control keeps the value itself.
  void bind(const AnyCursor& cursor, const FieldInfo& field);
  const FieldInfo& field() const { return field_; }
  const AnyCursor& boundCursor() const { return cursor_; }

  /// The value last accepted; typing counts once it is committed.
  Value value() const;
  /// From the program: neither checks nor handlers run.
  void setValue(const Value& value);
  /// Accepts what has been typed, if anything. When it is refused the user is told, the text stays and this is false.
  virtual bool commit() { return true; }
  /// Drops what has been typed.
  void reload();

  /// A locked control shows its value but takes no input; see `ui::editableWhen`. So is one without a current record.
  bool isLocked() const { return locked_; }
  void updateLock();

 protected:
  explicit Input(QWidget* widget) : widget_(widget) {}

  virtual void showValue(const Value& value) = 0;
  virtual void showLocked(bool locked) = 0;
  /// A value from the user: checks it, stores it and runs the handlers. False when it was refused.
  bool accept(const std::function<Value()>& entered);

  std::vector<std::function<Value(const Value&)>> checks_;
  Event<> changed_;

 private:
  void follow();

  QWidget* widget_;
  AnyCursor cursor_;
  FieldInfo field_;
  /// Listens to the cursor; replaced when the control is bound anew.
  std::unique_ptr<QObject> listener_;
  Value shown_;
  qint64 shownRecno_ = 0;
  bool locked_ = false;
};

/// The inputs in a widget, itself included.
std::vector<Input*> inputsIn(QWidget& container);

namespace ui {

// These work on any widget, a whole panel too. Conditions are asked anew after every action; see `ui::track`.

void enabledWhen(QWidget* widget, std::function<bool()> condition);
void visibleWhen(QWidget* widget, std::function<bool()> condition);
/// Shows or hides the widget. One that has no parent yet is only hidden: shown, it would open as a window of its own,
/// and be styled anew in every container that it is put into.
void shownIf(QWidget* widget, bool shown);
/// Locks all inputs in the widget while the condition is false. Unlike disabled ones they stay easy to read.
void editableWhen(QWidget* widget, std::function<bool()> condition);
void setLocked(QWidget* widget, bool locked);
void onRightClick(QWidget* widget, std::function<void()> handler);
void onDoubleClick(QWidget* widget, std::function<void()> handler);
void onClick(QWidget* widget, std::function<void()> handler);
/// The widget has got the input focus.
void onFocus(QWidget* widget, std::function<void()> handler);
/// Every move of the input focus in the program, from the widget that had it to the one that gets it (either may be
/// null), while the owner is whole and its window is not hidden. The reaction ends where the owner's destruction
/// begins: its children go after its own class, and the focus moves among them, so a reaction would meet a
/// half-destroyed owner. A window destroyed while shown hides first, and its focus moves then.
void onFocusMove(QWidget* owner, std::function<void(QWidget* from, QWidget* to)> handler);
/// A key or a combination, pressed while the focus is in the widget.
void onKey(QWidget* widget, const QKeySequence& key, std::function<void()> handler);

}  // namespace ui

/// The options of every control, for chaining: `ui::button(...)->tip("...")->enabledWhen(...)`.
template <class Self, class Widget>
class Chained : public Widget {
 public:
  Self* named(const QString& name) { return this->setObjectName(name), self(); }
  Self* tip(const QString& text) { return this->setToolTip(text), self(); }
  Self* enabledWhen(std::function<bool()> condition) { return ui::enabledWhen(this, std::move(condition)), self(); }
  Self* visibleWhen(std::function<bool()> condition) { return ui::visibleWhen(this, std::move(condition)), self(); }
  Self* onRightClick(std::function<void()> handler) { return ui::onRightClick(this, std::move(handler)), self(); }
  Self* onDoubleClick(std::function<void()> handler) { return ui::onDoubleClick(this, std::move(handler)), self(); }
  Self* onFocus(std::function<void()> handler) { return ui::onFocus(this, std::move(handler)), self(); }
  Self* onKey(const QKeySequence& key, std::function<void()> handler) {
    return ui::onKey(this, key, std::move(handler)), self();
  }
  /// Keeps the control in a member, in the middle of a layout.
  Self* keep(Self*& member) { return member = self(); }

 protected:
  Self* self() { return static_cast<Self*>(this); }
};

/// An input control with the options that all of them have.
template <class Self, class Widget>
class InputControl : public Chained<Self, Widget>, public Input {
 public:
  InputControl() : Input(this) {}

  /// Runs after the user has entered a value and it is in the field.
  Self* onChange(std::function<void()> handler) { return changed_.listen(this, std::move(handler)), this->self(); }
  /// Looks at what the user entered and answers the value to store. Throwing a Refusal keeps the user in the control.
  Self* validate(std::function<Value(const Value&)> check) { return checks_.push_back(std::move(check)), this->self(); }
  Self* editableWhen(std::function<bool()> condition) {
    return ui::editableWhen(this, std::move(condition)), this->self();
  }
  Self* readOnly() { return ui::setLocked(this, true), this->self(); }
  Self* withValue(const Value& value) { return Input::setValue(value), this->self(); }
  /// A control that only shows a computed value, which is asked anew after every action.
  Self* showing(std::function<Value()> computed) {
    ui::track(this, [this, computed] { Input::setValue(computed()); });
    return readOnly();
  }
};
