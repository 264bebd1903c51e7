/*
 * Shows an image file whose path is asked for after each action, and reloads it only when the path
 * or the file's time of change differs.
 */
#include "optics/refraction/windows/picture_box.h"

#include <QtWidgets>

#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/ui.h"
#include "platform/opener.h"

namespace optics {

PictureBox::PictureBox(const QString& name, std::function<QString()> storedPath) {
  setObjectName(name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setToolTip("Doppelklick öffnet das Bild");
  ui::track(this, [this, storedPath] { load(resolvePath(storedPath().trimmed())); });
  ui::onDoubleClick(this, [this] { openFile(path_); });
}

void PictureBox::load(const QString& path) {
  // An empty path or a folder that is not found gives no time and no picture, and the widget hides
  // itself below.
  const std::optional<Folder> folder = path.isEmpty() ? std::nullopt : chosenFolder(folderPathOf(path));
  const QDateTime modified = folder ? folder->changedAt(lastNameOf(path)).value_or(QDateTime()) : QDateTime();
  if (path != path_ || modified != modified_) {
    QPixmap picture;
    if (const std::optional<QByteArray> bytes = folder ? folder->readIfThere(lastNameOf(path)) : std::nullopt)
      picture.loadFromData(*bytes);
    std::tie(path_, modified_, picture_) = std::tuple(path, modified, picture);
    update();
  }
  setVisible(!picture_.isNull());
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // A picture of 400 by 300 in a widget of 300 by 150 is scaled to 200 by 150 and drawn at x = 50.
  // It is centred sideways but stays at the top.
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect({(width() - fitted.width()) / 2, 0}, fitted), picture_);
}

}  // namespace optics
