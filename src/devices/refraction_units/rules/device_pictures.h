#pragma once

#include <QDateTime>
#include <QString>

// The pictures that devices deliver, copied into the program's picture store "..\Images" beside the program folder
// under names that belong to one reading.

namespace devices {

/// Whose reading a picture is, and when it was taken: the topometry record's date and time, or the import's own.
struct PictureOwner {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QDateTime taken;
};

/// "123_45_20240315_141502_R.png".
QString pictureName(const PictureOwner& owner, const QString& side, const QString& sourceFile);

/// Writes a picture that a device delivers as data as "….jpg" into "..\Images\<subfolder>" (the folders found in any
/// case, made where missing) and answers the stored relative path "..\Images\Topo\…"; empty when it could not be
/// written, and then nothing is stored.
QString imagestringcopy(const QByteArray& bytes, const QString& side, const PictureOwner& owner,
                        const QString& subfolder = "Topo");

/// The bare file name of a path that a device writes, with backslashes or slashes.
QString bareFileName(const QString& path);

}  // namespace devices
