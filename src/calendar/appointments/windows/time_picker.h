#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class TextBox;

namespace calendar {

/// The time picker (`contTime`): 24 hour cells and a label for every minute. It lies over its window below the time
/// field it is bound to; a picked hour keeps the field's minutes, a picked minute keeps its hour and closes it. It
/// closes, and writes nothing, once what it writes into is locked, disabled or hidden.
class TimePicker : public QFrame {
 public:
  explicit TimePicker(QWidget* window);

  /// Binds the picker to a field, marks the field's time and shows it below the field (`SetTime`).
  void open(TextBox* field, std::function<void(const QString&)> write, int offset = 0);
  /// Shows the picker below an area of a control, a grid's cell, for a time that only the picker changes.
  void open(QWidget* anchor, const QRect& area, const QString& time, std::function<void(const QString&)> write);
  /// The field's time with an invalid hour replaced by the present one and invalid minutes by 00 or 30.
  static QString checkedTime(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Whether the field or control that it writes into still takes input.
  bool targetOpen() const;
  /// Watches the field or control that it writes into from now on.
  void watch(QWidget* anchor);
  void markHour(int hour);
  void markMinute(int minute);
  void pickHour(int hour);
  void pickMinute(int minute);
  QString current() const;

  void showBelow(QWidget* anchor, QPoint point);

  QPointer<TextBox> field_;
  QPointer<QWidget> anchor_;
  QPointer<QWidget> watched_;
  QString time_;
  std::function<void(const QString&)> write_;
  QList<QLabel*> hours_;
  QList<QLabel*> minutes_;
};

}  // namespace calendar
