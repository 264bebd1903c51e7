#pragma once

#include <QAbstractButton>
#include <functional>

namespace optics {

/// A switch that shows or hides one layer of a drawing, drawn as a small toggle with one or two words beside it. A
/// click toggles it and then applies it.
class OverlaySwitch : public QAbstractButton {
 public:
  OverlaySwitch(const QString& name, const QStringList& words, bool on, std::function<void(bool)> apply);

  bool isOn() const { return isChecked(); }
  /// As the program sets it: applied without a click.
  void set(bool on);
  void setWords(const QStringList& words);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList words_;
  std::function<void(bool)> apply_;
};

}  // namespace optics
