#pragma once

#include <QDate>
#include <QString>

// Pictures that a device delivers are copied into the program's picture folder "..\Images", each under a name of
// its reading, and kept by that relative path.

namespace devices {

/// Whose reading a picture belongs to, and when it was made.
struct ImageOwner {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QDate datum;
  /// "14:15:02".
  QString time;
};

struct ImageCopy {
  /// "..\Images\Topo\123_45_20240315_141502_R.png"; empty when the copy failed.
  QString relativePath;
  /// Why it failed, for the user.
  QString error;
};

/// Copies `source` into the sub-folder of "..\Images" beside the program folder, found in any letter case and made
/// when missing. The name joins customer, order, date, time and side; where that name is taken by the picture of
/// another reading, a running number follows, so that no picture is ever replaced.
ImageCopy imagecopy(const QString& source, const ImageOwner& owner, const QString& side,
                    const QString& subfolder = "Topo");

}  // namespace devices
