#pragma once

#include <QDateTime>
#include <QString>

#include "devices/hub/rules/measurement.h"

// Pictures that a device delivers, as a file or as bytes, are stored in the program's picture folder "..\Images"
// beside the program folder, each under a name of its reading, and kept by that relative path.

namespace devices {

/// Whose reading a picture belongs to, and when the reading was made.
struct PictureOwner {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QDateTime taken;
};
/// The owner of a reading's pictures, at the reading's own date and time.
PictureOwner readingPictures(qint64 kd_nr, qint64 lf_nr, const Measurement& values);

struct PictureCopy {
  /// "..\Images\Topo\123_45_20240315_141502_R.png"; empty unless the picture was written.
  QString relativePath;
  /// Why it failed, for the user: "kopieren fehlgeschlagen mit Fehler: …".
  QString error;
};

/// Copies `source` into the sub-folder of "..\Images" beside the program folder, found in any letter case and made
/// when missing; the sub-folder is kept as spelled. The name joins customer, order, date, time and side and keeps the
/// source's extension; where that name is taken by another picture, a running number follows, so that no picture is
/// ever replaced.
PictureCopy imagecopy(const QString& source, const QString& side, const PictureOwner& owner,
                      const QString& subfolder = "Topo");
/// The same for a picture that a device delivers as data: its bytes are written whole as "….jpg".
PictureCopy imagestringcopy(const QByteArray& bytes, const QString& side, const PictureOwner& owner,
                            const QString& subfolder = "Topo");

/// Keeps a copy's path in `re_img` (side "R") or `li_img` (any other side) once the picture is written; a failed
/// copy leaves the path as it was and is told among `notices`.
void keepPicture(const PictureCopy& copy, const QString& side, Measurement& values, QStringList& notices);

}  // namespace devices
