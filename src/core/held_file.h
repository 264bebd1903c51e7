#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class OpenedFolder;

/// A file for a library that opens it only by its path, such as the database engine, in its folder as that was
/// opened: below the shop's folders no link on the way leads the library elsewhere for as long as it is held.
class HeldFile {
 public:
  /// Throws Error, naming the link and what to do, when the way to the file leads through a link or its folder is
  /// missing, or when a link stands in its place or in that of a file that the library makes beside it with its name
  /// and one of the `endings` (a journal). Where `make`, its folders and the file itself (empty) are made when they
  /// are missing, with the rights of every file that the program writes. What stands in the file's place is looked at
  /// here, once: a second name given to it, or another file put in its place, before the library opens it by its
  /// name is not refused.
  explicit HeldFile(const QString& path, const QStringList& endings = {}, bool make = false);
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile();

  /// Its path, for messages.
  const QString& path() const { return path_; }
  /// The path for the library, into the held folder.
  const QString& held() const { return held_; }
  /// Whether a file lies in its place, no link or folder.
  bool isFile() const;
  /// Whether `held` leads through the folder's handle, which holds only while the library takes it as it stands: it
  /// must then not put where the links of the way lead in its place (the handle's own way is one), and must open
  /// the file, and what it makes beside it, without following a link in their places. Otherwise `held` is the path,
  /// whose way was only looked at.
  bool byHandle() const;

 private:
  QString path_;
  std::shared_ptr<const OpenedFolder> folder_;
  QString name_, held_;
};

/// The path of a file of the system's own, in no folder, that holds these bytes unchangeably while the program runs,
/// for a library that reads a file only by its path (the server's client library its root certificate): it reads
/// what a Folder read, whatever stands in the file's place by then. The same bytes give the same path. Throws Error
/// where the system cannot make such a file.
QString pathOfHeldBytes(const QByteArray& bytes);
