#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "frame/controls/field_format.h"
#include "frame/controls/input.h"

/// A one-line box for a text, a number or a date. Typing is committed on leaving; Enter moves on like Tab.
class TextBox : public InputControl<TextBox, QLineEdit> {
 public:
  TextBox(const AnyCursor& cursor, const FieldInfo& field);

  /// The width in characters; the field's own, up to 32, by default.
  TextBox* chars(int count);
  /// Takes the room that is left in its row.
  TextBox* wide();
  TextBox* places(int decimals);
  TextBox* blankZero();
  TextBox* withSign();
  TextBox* upperCase();
  TextBox* digitsOnly();
  TextBox* masked();
  TextBox* hint(const QString& placeholder);
  /// Shows a text field's value through `shown` and stores a typed text through `stored`.
  TextBox* shownAs(std::function<QString(const QString&)> shown, std::function<QString(const QString&)> stored = {});
  /// A number kept in a text field, such as a lens value of "+1.25": shown with the shop's decimal separator.
  TextBox* decimalText();
  /// An IBAN: shown in groups of four, stored without blanks and in capitals. One whose form or check digits fail is
  /// stored as typed, and the user is told so, with the box named.
  TextBox* iban();
  /// A small button inside the box, also reached with Alt+Down, that offers a choice.
  TextBox* withPicker(const QString& toolTip, std::function<void()> pick);
  /// After every key that changed the text; read it with `text()`, or with `typedValue()` for what it stands for.
  TextBox* onType(std::function<void()> handler);
  /// Enter was pressed and the text is committed. With such a handler Enter does not move on.
  TextBox* onEnter(std::function<void()> handler);
  /// The user has left the box with a good value, changed or not.
  TextBox* onLeave(std::function<void()> handler);

  /// The value with what is being typed, before it is committed; the value last accepted while the typing reads as
  /// none. For what follows the typing at once, such as a total.
  Value typedValue() const;
  /// As if the user had typed and committed the value.
  bool enter(const Value& value);
  bool commit() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showValue(const Value& value) override;
  void showLocked(bool locked) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool hasTyping() const { return text() != shownText_; }
  int hintedWidth() const;

  FieldFormat format_;
  int chars_;
  QString shownText_;
  bool committing_ = false;
  QAction* picker_ = nullptr;
  /// The height of the last size hint, until the next event: a layout asks for the smallest size right after it.
  mutable std::optional<int> hintedHeight_;
  std::function<void()> onEnter_;
  Event<> left_;
};

/// A box of several lines for a memo. Every key goes into the field at once; a memo that is only shown stays untouched.
class MemoBox : public InputControl<MemoBox, QPlainTextEdit> {
 public:
  MemoBox(const AnyCursor& cursor, const FieldInfo& field);

  /// Exactly this high; by default it takes the room that is left.
  MemoBox* lines(int count);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showValue(const Value& value) override;
  void showLocked(bool locked) override;

 private:
  int lines_ = 3;
  bool loading_ = false;
};
