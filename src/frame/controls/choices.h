#pragma once

#include <QCheckBox>
#include <QComboBox>

#include "frame/controls/input.h"

class QButtonGroup;

/// One entry of a combo box or option group: the value that is stored and the text that is shown, with further columns
/// for the open list.
struct Choice {
  Value value;
  QString text;
  QStringList moreColumns = {};
};
using Choices = std::vector<Choice>;

/// Entries that are stored as their text.
Choices textChoices(const QStringList& texts);
/// Entries that are stored as their position.
Choices numberedChoices(const QStringList& texts, int first = 1);

/// A choice from a list. A stored value that the list lacks is shown as it is and stays until the user chooses another.
class ComboBox : public InputControl<ComboBox, QComboBox> {
 public:
  ComboBox(const AnyCursor& cursor, const FieldInfo& field, Choices choices);

  /// The user may also type a text of their own.
  ComboBox* typable();
  /// The width in characters; that of the longest entry, up to 32, by default.
  ComboBox* chars(int count);
  ComboBox* wide();
  /// The entries are fetched now and again each time the list opens.
  ComboBox* fetching(std::function<Choices()> fetch);
  /// They are fetched again each time the list opens.
  ComboBox* refetching(std::function<Choices()> fetch);
  void setChoices(Choices choices);
  const Choices& choices() const { return choices_; }
  /// Runs each time the list opens.
  ComboBox* onOpen(std::function<void()> handler);

  bool commit() override;
  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showValue(const Value& value) override;
  void showLocked(bool locked) override;
  void initStyleOption(QStyleOptionComboBox* option) const override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void choose(int index);
  int indexOf(const Value& value) const;
  void fillList();
  /// The width of the list around an entry of this width: the style's frame, padding and arrow.
  QSize aroundEntry(int width) const;

  Choices choices_;
  std::function<Choices()> fetch_;
  std::vector<std::function<void()>> opened_;
  int chars_ = 0;
  /// The width of the widest entry in the box's font, or -1 until it is measured again.
  mutable int widestEntry_ = -1;
  bool styleChanged_ = false;
  bool painting_ = false;
  QString shownText_;
};

/// A logical field, or a number field that holds 0 or 1.
class CheckBox : public InputControl<CheckBox, QCheckBox> {
 public:
  CheckBox(const AnyCursor& cursor, const FieldInfo& field, const QString& caption);

 protected:
  void showValue(const Value& value) override { setChecked(value.toBool()); }
  void showLocked(bool locked) override { setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus); }
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
};

/// Radio buttons, of which none is on while the field holds another value.
class OptionGroup : public InputControl<OptionGroup, QWidget> {
 public:
  OptionGroup(const AnyCursor& cursor, const FieldInfo& field, Choices choices);

  /// One below the other, in so many columns; by default they stand in one row.
  OptionGroup* stacked(int columns = 1);
  QAbstractButton* button(int index) const;

 protected:
  void showValue(const Value& value) override;
  void showLocked(bool locked) override;

 private:
  Choices choices_;
  QButtonGroup* buttons_;
};
