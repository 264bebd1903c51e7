#pragma once

#include <QPixmap>
#include <QWidget>

namespace optics {

/// A device's picture, scaled to fit. It is hidden while there is no such picture; a double click opens the file.
class PictureBox : public QWidget {
 public:
  /// `storedPath` is asked anew after every action.
  PictureBox(const QString& name, std::function<QString()> storedPath);

  QSize sizeHint() const override { return {200, 150}; }
  QSize minimumSizeHint() const override { return {80, 60}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void load(const QString& path);

  QString path_;
  QDateTime modified_;
  QPixmap picture_;
};

}  // namespace optics
