#pragma once

#include <QString>

#include "data/session.h"

namespace devices {

/// Takes one picture from the workstation's scanner into a picture file: the scanning program (the setting
/// `ScannerCommand`, SANE's scanimage by default) writes it, we keep it as BMP or, when the file name asks for it, as
/// JPEG, and can put it into a picture field of a table. The outcome is in `lasterror`.
class Scanner {
 public:
  QString PictureFile;
  /// The alias of a cursor of `session` that takes the picture, and its field; empty: only the file is written.
  QString savetable;
  QString savefield;
  /// A new record for the picture, else the current one takes it.
  bool appendintable = false;
  /// 1 to 100; 0 is 100.
  int JpgQuality = 0;

  bool convert2jpg = false;
  /// 0, or -1 when a step failed.
  int lasterror = 0;

  /// Pending in the session's cursor; the caller stores it.
  void scan(Session& session);

 private:
  bool getpicturefromscanner(const QString& target);
  bool bmp2jpg();
  void writetotable(Session& session);
};

}  // namespace devices
