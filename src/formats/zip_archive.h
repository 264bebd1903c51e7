#pragma once

#include <QStringList>
#include <vector>

class Folder;

/// Reads a ZIP file whose entries are stored or deflated. Damage, a wrong check sum, a password, an entry whose name
/// would lead out of the target folder, entries that share their data and more than a gigabyte unpacked are Errors.
class ZipArchive {
 public:
  /// The archive of that name in the folder, read whole.
  ZipArchive(const Folder& folder, const QString& name);
  /// The archive of these bytes, read whole from the file that `shown` names in messages.
  ZipArchive(QByteArray bytes, QString shown);

  /// The files, with "/" between their folders.
  QStringList names() const;
  /// The content of the file of that name in any letter case.
  QByteArray read(const QString& name) const;
  /// Writes all files below the folder, replacing those that are there, and answers their names in it. Of a damaged
  /// archive nothing is written.
  QStringList extractTo(const Folder& folder) const;

 private:
  struct Entry {
    QString name;
    quint16 flags;
    quint16 method;
    quint32 checkSum;
    quint32 packedSize;
    quint32 size;
    quint32 offset;
    /// Where the entry's data begin, behind its local header.
    qint64 dataOffset = 0;
  };

  void readDirectory();
  void refuseSharedData(std::vector<Entry> entries) const;
  QByteArray contentOf(const Entry& entry) const;
  QByteArrayView part(qint64 offset, qint64 size) const;
  [[noreturn]] void fail(const QString& reason = "Es ist beschädigt oder unvollständig.") const;

  QString path_;
  QByteArray bytes_;
  std::vector<Entry> entries_;
};
