#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <optional>

#include "core/folder.h"

// Pictures of files. Qt's image classes, given a path, would open the file past the rule of core/folder.h (a link, a
// FIFO, a second name, a file of any size); here they are handed the bytes that a folder read, bounded, and hand back
// the bytes that it writes whole. The picture's format is told by its content, or by the format that a caller names.

/// Qt's reader on the bytes of a file, read whole by its folder; where no file stands there, a reader that reads
/// nothing. What the folder refuses throws Error, naming the file.
class PictureReader : public QImageReader {
 public:
  PictureReader(const Folder& folder, const QString& name, qint64 bound = FileBound::any);
  /// The file that the user chose, or that a setting or a stored row names (`chosenFile` of core/shop_folders.h); where
  /// there is none, a reader that reads nothing.
  explicit PictureReader(const std::optional<Folder::Entry>& file, qint64 bound = FileBound::any);
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;
  /// Lets Qt's reader go before the bytes that it reads.
  ~PictureReader();

 private:
  void take(std::optional<QByteArray> content);

  QByteArray content_;
  QBuffer buffer_;
};

/// The picture of the file; a null one where no file stands there or it holds no picture that Qt reads. `format`
/// ("BMP") is tried first where given. What the folder refuses throws Error, naming the file.
QImage readPicture(const Folder& folder, const QString& name, const char* format = nullptr);
/// The picture of the file that the user chose, or that a setting or a stored row names (`chosenFile`); a null one
/// where there is none.
QImage readPicture(const std::optional<Folder::Entry>& file, const char* format = nullptr);
/// Writes the picture in that format ("JPEG", "BMP") and quality (-1 for Qt's own) whole or not at all, making its
/// folders; false, with nothing written, where Qt cannot encode it so. A failed write throws Error, naming the file.
bool writePicture(const Folder& folder, const QString& name, const QImage& picture, const char* format,
                  int quality = -1);
