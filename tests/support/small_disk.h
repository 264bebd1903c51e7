#pragma once

#include <QString>
#include <QTemporaryDir>

/// A file system of its own, a few hundred kilobytes of memory, that can be filled up to a given rest, so that a test
/// sees what a full disk does to a writer. Mounting needs root (as the tests run in CI); elsewhere `mounted()` is
/// false and the test skips.
class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes = 512);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  QString path(const QString& name = {}) const;
  /// Fills the disk until only `bytes` are left (a multiple of its 4 KB pages).
  void leave(qint64 bytes);
  /// Gives the room taken by `leave` back.
  void free();
  /// Mounts the disk again read-only, as a write-protected share is.
  void makeReadOnly();
  /// A device on this disk that fails every write as a full disk does, as /dev/full; a writer that replaced it with a
  /// file harms nothing here.
  QString failingDevice();

 private:
  QTemporaryDir folder_;
  bool mounted_ = false;
};
