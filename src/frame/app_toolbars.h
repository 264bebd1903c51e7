#pragma once

#include <QToolBar>
#include <map>

class Form;

/// The application's numbered toolbars in a window's command bar. A window names the ones it shows in
/// `cAppToolBars` ("12,9") and switches that list as its controls take the focus; the buttons act on the control
/// that has the focus, which they never take themselves.
///
/// 2 steps through the records, 9 edits (undo, cut, copy, paste), 10 puts the date or time into a text, 11 steps a
/// dioptre value by a quarter or turns its sign, 12 steps a measure as its spinner arrows do, 13 types a visual acuity.
class AppToolBars : public QToolBar {
 public:
  /// The toolbars of the window, made on first use.
  static AppToolBars& of(Form& form);

  void setAppToolBars(const QString& list);
  const QString& cAppToolBars() const { return shown_; }
  /// When one of these controls, or a control inside one, takes the focus, its set is shown. Others keep the set.
  void switchOn(std::map<QString, QString> setsByControl);

 private:
  explicit AppToolBars(Form& form);
  void focusChanged(QWidget* now);

  Form& form_;
  QString shown_;
  std::map<QString, QString> sets_;
};
