/*
 * Carries pictures between a Folder and Qt's image classes as bytes in memory. Reading fetches the
 * whole content before it is decoded, and writing encodes in full before the folder is asked to
 * write.
 */
#include "core/pictures.h"

PictureReader::PictureReader(const Folder& folder, const QString& name, qint64 bound) {
  take(folder.readIfThere(name, bound));
}

PictureReader::PictureReader(const std::optional<Folder::Entry>& file, qint64 bound) {
  take(file ? file->folder.readIfThere(file->name, bound) : std::nullopt);
}

// The members are destroyed before the base class, so without this QImageReader would still point
// at a buffer_ that is gone.
PictureReader::~PictureReader() { setDevice(nullptr); }

// buffer_ refers to content_ without copying it, so content_ is filled first and must stay
// unchanged while the reader is in use.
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

QImage readPicture(const std::optional<Folder::Entry>& file, const char* format) {
  return file ? readPicture(file->folder, file->name, format) : QImage();
}

bool writePicture(const Folder& folder, const QString& name, const QImage& picture, const char* format, int quality) {
  const std::optional<QByteArray> content = encoded(picture, format, quality);
  if (content) folder.write(name, *content);
  return content.has_value();
}
