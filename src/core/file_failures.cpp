/*
 * Turns errno values, the codes of `OpenedFolder` and the error text of a Qt file into German
 * sentences, and throws them as `Error`. Both forms of `causeOf` search one table of causes; the
 * `fail` functions put its answer behind the file's name. Writing checks for a full disk before it
 * asks for a cause, and reading first looks with `placeOf` at what stands at the path. Nothing is
 * kept between calls, so the disk is looked at as it is when the failure is worded, not as it was
 * when it happened.
 */
#include "core/file_failures.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include "core/error.h"
#include "core/files.h"
#include "core/opened_folders.h"
#include "core/shop_boundary.h"

namespace file_failures {

namespace {

/// The cause of a failure in German, since the system's own words for it are English.
struct Cause {
  // An errno value or one of `OpenedFolder`'s own codes. Both share this column, so the two kinds
  // must not overlap: the first row with the code wins.
  int code;
  const char* words;
};
// Each text is a full sentence, since it is put behind "Die Datei … kann nicht … werden."; "sie"
// in it means that file.
constexpr Cause causes[] = {
    {EACCES, "Es fehlen die Rechte dazu, oder sie ist schreibgeschützt."},
    {EPERM, "Es fehlen die Rechte dazu, oder sie ist schreibgeschützt."},
    {EROFS, "Der Datenträger ist schreibgeschützt."},
    {EFBIG, "Sie wäre zu groß für den Datenträger."},
    {ENOSPC, "Der Datenträger ist voll."},
    {ENOENT, "Der Ordner ist nicht vorhanden."},
    {EISDIR, "Unter ihrem Namen steht ein Ordner."},
    {ELOOP, "Sie ist ein Verweis, der im Kreis führt."},
    {EBUSY, "Ein anderes Programm hält sie offen."},
    {ENAMETOOLONG, "Ihr Name ist zu lang."},
    {EIO, "Der Datenträger meldet einen Fehler beim Lesen oder Schreiben."},
    {OpenedFolder::isFifo,
     "An ihrer Stelle steht eine Warteschlange (FIFO), keine Datei; das Programm würde auf sie ohne Ende warten. "
     "Bitte entfernen Sie sie."},
    {OpenedFolder::isDevice, "An ihrer Stelle steht ein Gerät, keine Datei. Bitte entfernen Sie es."},
    {OpenedFolder::isSocket, "An ihrer Stelle steht ein Socket, keine Datei. Bitte entfernen Sie ihn."},
    {OpenedFolder::hasSecondName,
     "Sie hat einen zweiten Namen (eine harte Verknüpfung), der aus der Installation führen kann, denn jeder aus der "
     "Gruppe des Geschäfts kann ihn angelegt haben. Bitte ersetzen Sie sie durch eine Kopie."},
};

}  // namespace

/// Whether the code is one of a file that is refused for what it is, whatever the caller does with a failure.
bool isRefused(int code) {
  // A further code of this kind needs a row in `causes` too, or `causeOf` falls back to the
  // system's words for it.
  return code == OpenedFolder::isFifo || code == OpenedFolder::isDevice || code == OpenedFolder::isSocket ||
         code == OpenedFolder::hasSecondName;
}

// The device is asked for its text, not for a number, so each row's code is turned into the
// system's words and looked for in that text. "No space left on device" so finds the row of
// ENOSPC.
QString causeOf(const QFileDevice& file) {
  const QString said = file.errorString();
  for (const Cause& cause : causes) {
    if (said.contains(QString::fromLocal8Bit(std::strerror(cause.code)), Qt::CaseInsensitive)) return cause.words;
  }
  // A text that no row matches is quoted, so that the cause is not lost.
  return "Das System meldet einen Fehler (" + said + ").";
}

// Compares the number itself: EACCES gives the sentence about missing rights, while EMFILE, which
// has no row, is quoted in the system's words.
QString causeOf(int code) {
  for (const Cause& cause : causes) {
    if (cause.code == code) return cause.words;
  }
  return "Das System meldet einen Fehler (" + QString::fromLocal8Bit(std::strerror(code)) + ").";
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// `failure` is a participle such as "geschrieben", which completes "kann nicht … werden". One
// `arg` call fills all three places, so a file name that holds "%2" is not taken for a place to
// fill.
[[noreturn]] void fail(const QString& failure, const QFileDevice& file) {
  throw Error(QString("Die Datei %1 kann nicht %2 werden. %3").arg(native(file.fileName()), failure, causeOf(file)));
}

[[noreturn]] void fail(const QString& failure, const QString& path, int code) {
  throw Error(QString("Die Datei %1 kann nicht %2 werden. %3").arg(native(path), failure, causeOf(code)));
}

/// Names the full disk where that is the cause, since the system's own words for it are English.
[[noreturn]] void failWriting(const QFileDevice& file, qint64 size) {
  // The room is asked for even when the device reports another error: with 5 MB to write and 2 MB
  // available, the message names the full disk.
  if (file.error() == QFileDevice::ResourceError || !hasRoomFor(file.fileName(), size))
    throw Error(diskFullMessage(file.fileName()));
  fail("geschrieben", file);
}

[[noreturn]] void failWriting(const QString& path, int code, qint64 size) {
  // A used-up quota (EDQUOT) is told as a full disk too, since the disk itself may still show room
  // then.
  if (code == ENOSPC || code == EDQUOT || !hasRoomFor(path, size)) throw Error(diskFullMessage(path));
  fail("geschrieben", path, code);
}

/// Every byte, in as many writes as the device takes; false when one of them fails.
bool writeAll(QFileDevice& file, const QByteArray& content) {
  // A device may take less than it is offered: of 10 bytes it takes 4, and the next turn offers
  // the 6 from offset 4. Empty content is a success without a write.
  for (qint64 written = 0; written < content.size();) {
    const qint64 step = file.write(content.constData() + written, content.size() - written);
    // Zero counts as a failure as well, or the loop would offer the same bytes without end.
    if (step <= 0) return false;
    written += step;
  }
  return true;
}

// Both the room and the message go by `path` here and not by the device's own file name, so the
// two may differ.
[[noreturn]] void failWriting(const QString& path, const QFileDevice& file, qint64 size) {
  if (file.error() == QFileDevice::ResourceError || !hasRoomFor(path, size)) throw Error(diskFullMessage(path));
  throw Error(QString("Die Datei %1 kann nicht geschrieben werden. %2").arg(native(path), causeOf(file)));
}

QString movedAwayMessage(const QString& path) {
  return QString(
             "Die Datei %1 kann nicht geschrieben werden: Ihr Ordner %2 wurde während des Schreibens an einen "
             "anderen Platz gebracht oder durch einen Verweis ersetzt. Bitte stellen Sie ihn an seinen Platz "
             "zurück.")
      .arg(native(path), native(QFileInfo(path).path()));
}

// The order of the checks decides the answer: first whether anything stands there, then where a
// link leads, then the kind of the target, and the second name last.
Place placeOf(const QString& path, std::optional<bool> oneName) {
  namespace fs = std::filesystem;
  const fs::path place(path.toStdU16String());
  // Taking an error code keeps the file system calls from throwing; a failure ends in one of the
  // places below.
  std::error_code failure;
  // The link itself is looked at, so one whose target is missing passes here and is told below as
  // `Dangling` or `Loop`.
  if (!fs::exists(fs::symlink_status(place, failure))) return Place::Missing;
  const fs::file_status target = fs::status(place, failure);
  // Asked before the target's existence, since a link in a circle has no target either and would
  // be told as dangling.
  if (failure == std::errc::too_many_symbolic_link_levels) return Place::Loop;
  if (!fs::exists(target)) return fs::is_symlink(fs::symlink_status(place, failure)) ? Place::Dangling : Place::Missing;
  // From here on the kind is that of the target: a link to a folder is a `Folder`.
  if (fs::is_directory(target)) return Place::Folder;
  if (fs::is_fifo(target)) return Place::Fifo;
  if (fs::is_character_file(target) || fs::is_block_file(target)) return Place::Device;
  if (fs::is_socket(target)) return Place::Socket;
  // Folders have returned above, as their link count is often more than one. A file with two names
  // is `SecondName` when `oneName` is true and `File` when it is false.
  if (fs::hard_link_count(place, failure) > 1 && oneName.value_or(shop_boundary::isInShop(path)))
    return Place::SecondName;
  return Place::File;
}

// Gives the end of a sentence that begins with the file's name; for a plain file it is empty.
QString described(Place place, const QString& path) {
  switch (place) {
    case Place::File: break;
    case Place::Missing: return "fehlt";
    case Place::Folder: return "ist ein Ordner";
    case Place::Loop: return "ist ein Verweis, der im Kreis führt";
    case Place::Fifo: return "ist eine Warteschlange (FIFO), keine Datei";
    case Place::Device: return "ist ein Gerät, keine Datei";
    case Place::Socket: return "ist ein Socket, keine Datei";
    case Place::SecondName:
      return "hat einen zweiten Namen (eine harte Verknüpfung), der aus der Installation führen kann";
    case Place::Dangling: {
      std::error_code failure;
      // The target is read as the link stores it, so a relative one is shown relative.
      const auto link = std::filesystem::read_symlink(std::filesystem::path(path.toStdU16String()), failure);
      return QString("verweist auf %1, doch dort ist nichts")
          .arg(QDir::toNativeSeparators(QString::fromStdU16String(link.u16string())));
    }
  }
  return {};
}

/// Why the program does not follow the link, and what to do. The target is unknown where the link was put in and
/// taken away again at once.
[[noreturn]] void refuseLink(const QString& path, const QString& link, const QString& target) {
  const QString leads = target.isEmpty() ? QString() : " auf " + target;
  // Cleaned paths are compared, so "a//b" and "a/b" count as the same; otherwise a link in the
  // file's own place would be told as one on the way to it.
  const QString what =
      QDir::cleanPath(link) == QDir::cleanPath(path)
          ? QString("%1 ist ein Verweis%2").arg(native(path), leads)
          : QString("Der Weg zu %1 führt durch %2, einen Verweis%3").arg(native(path), native(link), leads);
  throw Error(what +
              ". In der Installation folgt das Programm keinem Verweis, denn jeder aus der Gruppe des "
              "Geschäfts kann ihn angelegt haben. Bitte ersetzen Sie den Verweis durch den Ordner oder die "
              "Datei selbst; einen Ordner an anderer Stelle nennen Sie in den Einstellungen mit seinem "
              "eigenen Pfad.");
}

// The place is looked at first because the table's words for ENOENT speak of a missing folder,
// which would mislead where only the file is missing.
[[noreturn]] void failReading(const QString& path, int code) {
  // A link in a circle leads nowhere, and says so when it is opened.
  if (const Place place = placeOf(path); place == Place::Missing || place == Place::Dangling)
    throw Error(
        QString("Die Datei %1 %2.")
            .arg(native(path), place == Place::Missing ? QString("ist nicht vorhanden") : described(place, path)));
  fail("gelesen", path, code);
}

/// A size as a user reads it: "64,0 GB", "12,5 MB", "812 Bytes".
QString sizeInWords(qint64 bytes) {
  // The German locale sets the decimal comma and groups digits. There is no step below MB: 1048575
  // gives "1.048.575 Bytes", and one byte more gives "1,0 MB".
  const QLocale german(QLocale::German);
  if (bytes >= qint64(1) << 30) return german.toString(double(bytes) / double(qint64(1) << 30), 'f', 1) + " GB";
  if (bytes >= qint64(1) << 20) return german.toString(double(bytes) / double(qint64(1) << 20), 'f', 1) + " MB";
  return german.toString(bytes) + " Bytes";
}

bool hasRoomFor(const QString& path, qint64 bytes) {
  // Climbs to the nearest entry that exists: for /a/b/c.txt with only /a there, the disk of /a is
  // asked. The last condition ends the climb of a relative path at ".", which is its own parent.
  QFileInfo file(path);
  while (!file.exists() && !file.isRoot() && file.path() != file.filePath()) file = QFileInfo(file.path());
  const QStorageInfo disk(file.absoluteFilePath());
  // An empty file is counted as one byte, so that a disk with nothing left is still found full.
  return !disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= std::max<qint64>(bytes, 1);
}

QString diskFullMessage(const QString& path) {
  return QString("Die Datei %1 kann nicht geschrieben werden: der Datenträger ist voll.").arg(native(path));
}

}  // namespace file_failures
