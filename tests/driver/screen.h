#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class GridDriver;

/// A window, or a part of one, as a person sees and works it. A control is found by its name ("txtname", "cmdSave"), by
/// the field it is bound to ("name") or by its caption; on another notebook page too, which then comes to the front.
/// Working a control that is missing, hidden or disabled fails the test.
class Screen {
 public:
  explicit Screen(QWidget* widget = nullptr) : widget_(widget) {}

  bool isOpen() const { return widget_ && widget_->window()->isVisible(); }
  QWidget* widget() const { return widget_; }
  /// A panel or a group, by its name or title, for controls whose names occur more than once.
  Screen within(const QString& name) const { return Screen(control(name)); }
  /// `window.grid("grdKonto").choose("Etui").type("Stück", "2")`.
  GridDriver grid(const QString& name) const;

  /// Replaces the text and leaves the control with Tab, or with the given key.
  void type(const QString& name, const QString& text, Qt::Key leave = Qt::Key_Tab) const;
  /// Replaces the text and stays in the control.
  void typeOnly(const QString& name, const QString& text) const;
  /// To the control that has the focus; hot keys work.
  void press(const QKeySequence& key) const;
  void press(const QString& name, const QKeySequence& key) const;
  void click(const QString& name) const;
  void doubleClick(const QString& name) const;
  void rightClick(const QString& name) const;
  /// With the left button, in the control's own coordinates.
  void drag(const QString& name, QPoint from, QPoint to) const;
  void clickAt(const QString& name, QPoint at) const;
  /// An entry of a combo box, option group or list, by the beginning of its text.
  void choose(const QString& name, const QString& entry) const;
  void tick(const QString& name, bool on = true) const;
  /// Brings the notebook page whose caption holds this text to the front.
  void page(const QString& caption) const;
  /// The cross in the title bar.
  void close() const;

  QString text(const QString& name) const;
  bool isChecked(const QString& name) const;
  bool isVisible(const QString& name) const;
  bool isEnabled(const QString& name) const;
  /// Enabled and not locked.
  bool isEditable(const QString& name) const;
  bool hasFocus(const QString& name) const;
  QStringList entries(const QString& name) const;
  /// The window's title and all texts that are visible in it, for `EXPECT_THAT(window.texts(), HasText("..."))`.
  QString texts() const;

  /// Throws when there is none.
  QWidget* control(const QString& name) const;
  template <class W>
  W& get(const QString& name) const {
    return dynamic_cast<W&>(*control(name));
  }
  /// A control that a person can work now.
  QWidget* usable(const QString& name) const;

  /// Saves the window as `<name>.png` in the folder that ZELTO_PICTURES names, if it names one.
  void picture(const QString& name) const;

 private:
  QWidget* search(const QString& name) const;
  QWidget* focused(const QString& name) const;

  QPointer<QWidget> widget_;
};

/// Lets the program finish what it does when idle.
void settle();
/// Sends the keys of a text to a widget.
void sendText(QWidget* widget, const QString& text);
