#pragma once

#include <QFileDevice>
#include <QString>
#include <optional>

class OpenedFolder;

// The words for what went wrong with a file, for core's own file code (core/files.h and core/folder.h say it to the
// rest of the program): the system's causes in German, the full disk, a link refused, and what stands where a file
// should.

namespace file_failures {

/// Whether the code is one of a file that is refused for what it is, whatever the caller does with a failure.
bool isRefused(int code);
QString causeOf(const QFileDevice& file);
QString causeOf(int code);
QString native(const QString& path);

[[noreturn]] void fail(const QString& failure, const QFileDevice& file);
[[noreturn]] void fail(const QString& failure, const QString& path, int code);
/// Names the full disk where that is the cause, since the system's own words for it are English.
[[noreturn]] void failWriting(const QFileDevice& file, qint64 size);
[[noreturn]] void failWriting(const QString& path, int code, qint64 size);
[[noreturn]] void failWriting(const QString& path, const QFileDevice& file, qint64 size);
/// A missing file (or a link that leads nowhere) is told as what it is.
[[noreturn]] void failReading(const QString& path, int code);
/// Why the program does not follow the link, and what to do. The target is unknown where the link was put in and
/// taken away again at once.
[[noreturn]] void refuseLink(const QString& path, const QString& link, const QString& target);
QString movedAwayMessage(const QString& path);
/// Whether the disk of the path (or of its nearest folder that exists) has room for that many more bytes. An unknown
/// disk has room.
bool hasRoomFor(const QString& path, qint64 bytes);
/// "Die Datei … kann nicht geschrieben werden: der Datenträger ist voll."
QString diskFullMessage(const QString& path);
/// A size as a user reads it: "64,0 GB", "12,5 MB", "812 Bytes".
QString sizeInWords(qint64 bytes);

/// Every byte, in as many writes as the device takes; false when one of them fails.
bool writeAll(QFileDevice& file, const QByteArray& content);

enum class Place { File, Missing, Folder, Loop, Dangling, Fifo, Device, Socket, SecondName };
/// What stands at the path, looked at as it stands. A file with a second name counts where `oneName` says, or where it
/// is not given, below the shop's folders.
Place placeOf(const QString& path, std::optional<bool> oneName = std::nullopt);
QString described(Place place, const QString& path);

}  // namespace file_failures
