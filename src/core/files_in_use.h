#pragma once

#include <QString>

/// A file that a window of the program holds for as long as it lives, as a data source open in its editor: while it
/// is held, `isChosenFileFree` says that it is not free, so that no other action of the program writes it meanwhile.
class FileInUse {
 public:
  explicit FileInUse(const QString& path);
  FileInUse(const FileInUse&) = delete;
  FileInUse& operator=(const FileInUse&) = delete;
  ~FileInUse();

  /// Whether a window holds the file, by whatever path it is named.
  static bool isHeld(const QString& path);

 private:
  QString key_;
};
