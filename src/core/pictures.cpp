#include "core/pictures.h"

#include "core/files.h"

PictureReader::PictureReader(const Folder& folder, const QString& name, qint64 bound) {
  take(folder.readIfThere(name, bound));
}

PictureReader::PictureReader(const QString& path, qint64 bound) { take(readFileIfThere(path, bound)); }

PictureReader::~PictureReader() { setDevice(nullptr); }

void PictureReader::take(std::optional<QByteArray> content) {
  content_ = std::move(content).value_or(QByteArray());
  buffer_.setBuffer(&content_);
  buffer_.open(QIODevice::ReadOnly);
  setDevice(&buffer_);
}

namespace {

QImage pictureOf(const std::optional<QByteArray>& content, const char* format) {
  return content ? QImage::fromData(*content, format) : QImage();
}

/// The bytes of the picture in that format; none where Qt cannot encode it so.
std::optional<QByteArray> encoded(const QImage& picture, const char* format, int quality) {
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, format, quality)) return std::nullopt;
  return content;
}

}  // namespace

QImage readPicture(const Folder& folder, const QString& name, const char* format) {
  return pictureOf(folder.readIfThere(name), format);
}

QImage readPicture(const QString& path, const char* format) { return pictureOf(readFileIfThere(path), format); }

bool writePicture(const Folder& folder, const QString& name, const QImage& picture, const char* format, int quality) {
  const std::optional<QByteArray> content = encoded(picture, format, quality);
  if (content) folder.write(name, *content);
  return content.has_value();
}

bool writePicture(const QString& path, const QImage& picture, const char* format, int quality) {
  const std::optional<QByteArray> content = encoded(picture, format, quality);
  if (content) writeFileWhole(path, *content);
  return content.has_value();
}
