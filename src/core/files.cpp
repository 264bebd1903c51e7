#include "core/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QLockFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include "core/error.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/unwritten_texts.h"

namespace {

/// The characters of the bytes 0x80 to 0x9F. The five unassigned ones stand for themselves, so every byte survives.
constexpr QStringView upperControls = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(upperControls.size() == 32);

/// The cause of a failure in German, since the system's own words for it are English.
QString causeOf(const QFileDevice& file) {
  struct Cause {
    int code;
    const char* words;
  };
  static constexpr Cause causes[] = {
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
  };
  const QString said = file.errorString();
  for (const Cause& cause : causes) {
    if (said.contains(QString::fromLocal8Bit(std::strerror(cause.code)), Qt::CaseInsensitive)) return cause.words;
  }
  return "Das System meldet einen Fehler (" + said + ").";
}

[[noreturn]] void fail(const QString& failure, const QFileDevice& file) {
  throw Error(QString("Die Datei %1 kann nicht %2 werden. %3")
                  .arg(QDir::toNativeSeparators(file.fileName()), failure, causeOf(file)));
}

/// Names the full disk where that is the cause, since the system's own words for it are English.
[[noreturn]] void failWriting(const QFileDevice& file, qint64 size) {
  if (file.error() == QFileDevice::ResourceError || !hasRoomFor(file.fileName(), size))
    throw Error(diskFullMessage(file.fileName()));
  fail("geschrieben", file);
}

/// Every byte, in as many writes as the device takes; false when one of them fails.
bool writeAll(QFileDevice& file, const QByteArray& content) {
  for (qint64 written = 0; written < content.size();) {
    const qint64 step = file.write(content.constData() + written, content.size() - written);
    if (step <= 0) return false;
    written += step;
  }
  return true;
}

/// The folders whose every entry the shop's group may replace, so that a link below them may have been made by any
/// of its members: the installation's root above its program folder, its data folder, and the root of the
/// installation whose data folder that is. The roots themselves are the administrator's to place.
QStringList shopFolders() {
  const Folders& installation = folders();
  QStringList roots;
  const auto add = [&](const QString& folder) {
    if (!folder.isEmpty()) roots << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  };
  for (const QString& program : {installation.gcCurDir, installation.startFolder})
    if (!program.isEmpty()) add(QFileInfo(QDir::cleanPath(program)).path());
  if (const QString data = installation.gcDatabasePath; !data.isEmpty()) {
    add(data);
    const QString above = QFileInfo(QDir::cleanPath(data)).path();
    if (QFileInfo(above + "/program").isDir()) add(above);
  }
  return roots;
}

bool isLink(const QString& path) {
  std::error_code failure;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path.toStdU16String(), failure));
}

/// The first link on the way to the path, the path itself included, below the shop's folder that holds it.
QString linkOnTheWay(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString root;
  for (const QString& folder : shopFolders()) {
    if ((absolute == folder || absolute.startsWith(folder + '/')) && (root.isEmpty() || folder.size() < root.size()))
      root = folder;
  }
  if (root.isEmpty()) return {};
  QString place = root;
  for (const QString& part : absolute.mid(root.size()).split('/', Qt::SkipEmptyParts)) {
    place += '/' + part;
    if (isLink(place)) return place;
    if (!QFileInfo::exists(place)) break;
  }
  return {};
}

QString linkTarget(const QString& link) {
  std::error_code failure;
  return QDir::toNativeSeparators(
      QString::fromStdU16String(std::filesystem::read_symlink(link.toStdU16String(), failure).u16string()));
}

/// Writes the file below a shop's folder under a new name of its own beside it, and gives it the path's name then:
/// a link in its place is replaced, never followed.
void replaceWhole(const QString& path, const QByteArray& content) {
  const QFileInfo target(path);
  const QString pending = QDir(target.path())
                              .filePath(QString(".%1.%2.neu")
                                            .arg(target.fileName())
                                            .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0')));
  const auto removePending = qScopeGuard([&] { QFile::remove(pending); });
  {
    QSaveFile file(pending);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, content) || !file.commit()) {
      if (file.error() == QFileDevice::ResourceError || !hasRoomFor(pending, content.size()))
        throw Error(diskFullMessage(path));
      throw Error(
          QString("Die Datei %1 kann nicht geschrieben werden. %2").arg(QDir::toNativeSeparators(path), causeOf(file)));
    }
  }
  if (target.isFile() && !target.isSymLink()) QFile::setPermissions(pending, target.permissions());
  std::error_code failure;
  std::filesystem::rename(pending.toStdU16String(), path.toStdU16String(), failure);
  if (!failure) return;
  throw Error(QString("Die Datei %1 kann nicht geschrieben werden. %2")
                  .arg(QDir::toNativeSeparators(path),
                       QFileInfo(path).isDir() && !isLink(path)
                           ? QString("Unter ihrem Namen steht ein Ordner.")
                           : "Das System meldet: " + QString::fromStdString(failure.message()) + '.'));
}

enum class Place { File, Missing, Folder, Loop, Dangling };

Place placeOf(const QString& path) {
  namespace fs = std::filesystem;
  const fs::path place(path.toStdU16String());
  std::error_code failure;
  if (!fs::exists(fs::symlink_status(place, failure))) return Place::Missing;
  const fs::file_status target = fs::status(place, failure);
  if (failure == std::errc::too_many_symbolic_link_levels) return Place::Loop;
  if (!fs::exists(target)) return fs::is_symlink(fs::symlink_status(place, failure)) ? Place::Dangling : Place::Missing;
  return fs::is_directory(target) ? Place::Folder : Place::File;
}

QString described(Place place, const QString& path) {
  switch (place) {
    case Place::File: break;
    case Place::Missing: return "fehlt";
    case Place::Folder: return "ist ein Ordner";
    case Place::Loop: return "ist ein Verweis, der im Kreis führt";
    case Place::Dangling: {
      std::error_code failure;
      const auto link = std::filesystem::read_symlink(std::filesystem::path(path.toStdU16String()), failure);
      return QString("verweist auf %1, doch dort ist nichts")
          .arg(QDir::toNativeSeparators(QString::fromStdU16String(link.u16string())));
    }
  }
  return {};
}

}  // namespace

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    const Place place = placeOf(path);
    throw Error(QString("Die Datei %1 %2.")
                    .arg(QDir::toNativeSeparators(path),
                         place == Place::Missing ? QString("ist nicht vorhanden") : described(place, path)));
  }
  // A link in a circle leads nowhere, and says so when it is opened.
  if (placeOf(path) != Place::Loop) refuseLinkInShop(path);
  if (!file.open(QIODevice::ReadOnly)) fail("gelesen", file);
  const QByteArray content = file.readAll();
  if (file.error() != QFile::NoError) fail("gelesen", file);
  return content;
}

void writeFileWhole(const QString& path, const QByteArray& content) {
  makeFolder(QFileInfo(path).path());
  if (isInShop(path)) return replaceWhole(path, content);
  // Outside the shop's folders a link leads where its owner has it lead, as to a port.
  const QFileInfo target(path);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    // A port or device is written to as it is: a file beside it could never replace it.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(device, content))
      failWriting(device, content.size());
    return;
  }
  // Unbuffered, so that a write the disk has no room for fails here: a buffered one would fail only in the flush of
  // the commit, which then still replaces the old file with the part that fitted.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, content) || !file.commit())
    failWriting(file, content.size());
}

void appendToFile(const QString& path, const QByteArray& content) {
  makeFolder(QFileInfo(path).path());
  refuseLinkInShop(path);
  QFile file(path);
  if (!file.open(QIODevice::Append | QIODevice::Unbuffered) || !writeAll(file, content))
    failWriting(file, content.size());
}

bool hasRoomFor(const QString& path, qint64 bytes) {
  QFileInfo file(path);
  while (!file.exists() && !file.isRoot() && file.path() != file.filePath()) file = QFileInfo(file.path());
  const QStorageInfo disk(file.absoluteFilePath());
  return !disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= std::max<qint64>(bytes, 1);
}

QString diskFullMessage(const QString& path) {
  return QString("Die Datei %1 kann nicht geschrieben werden: der Datenträger ist voll.")
      .arg(QDir::toNativeSeparators(path));
}

void copyFile(const QString& source, const QString& target) { writeFileWhole(target, readFile(source)); }

void makeFolder(const QString& path) {
  if (!path.isEmpty()) refuseLinkInShop(path);
  if (path.isEmpty() || !QDir().mkpath(path)) {
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(path)));
  }
}

QString notAFile(const QString& path) { return described(placeOf(path), path); }

bool isInShop(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return std::ranges::any_of(shopFolders(), [&](const QString& folder) { return absolute.startsWith(folder + '/'); });
}

void refuseLinkInShop(const QString& path) {
  const QString link = linkOnTheWay(path);
  if (link.isEmpty()) return;
  const QString native = QDir::toNativeSeparators(path);
  const QString what = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == link
                           ? QString("%1 ist ein Verweis auf %2").arg(native, linkTarget(link))
                           : QString("Der Weg zu %1 führt durch %2, einen Verweis auf %3")
                                 .arg(native, QDir::toNativeSeparators(link), linkTarget(link));
  throw Error(what +
              ". In der Installation folgt das Programm keinem Verweis, denn jeder aus der Gruppe des "
              "Geschäfts kann ihn angelegt haben. Bitte ersetzen Sie den Verweis durch den Ordner oder die "
              "Datei selbst; einen Ordner an anderer Stelle nennen Sie in den Einstellungen mit seinem "
              "eigenen Pfad.");
}

QString blockedLockMessage(const QString& path, const QString& lock) {
  const Place place = placeOf(lock);
  if (place == Place::File || place == Place::Missing) return {};
  return QString("Die Datei %1 kann nicht geschrieben werden: Ihre Sperrdatei %2 %3. Bitte entfernen Sie ihn.")
      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(lock), described(place, lock));
}

void clearNamelessLock(const QString& lock) {
  // Longer than any run takes between making its lock and writing it.
  constexpr qint64 makingTakes = 1000;
  qint64 process = 0;
  QString computer, program;
  const QFileInfo file(lock);
  if (file.isFile() && !QLockFile(lock).getLockInfo(&process, &computer, &program) &&
      file.lastModified().msecsTo(QDateTime::currentDateTime()) > makingTakes)
    QFile::remove(lock);
}

bool isFileFree(const QString& path) {
  QFile file(path);
  return !file.exists() || file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

int windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
  if (code > 0xFFFF) return -1;
  const qsizetype at = upperControls.indexOf(QChar(char16_t(code)));
  return at < 0 ? -1 : int(0x80 + at);
}

QByteArray toWindows1252(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  const auto has = [](char32_t code) { return windows1252Byte(code) >= 0; };
  for (const char32_t code : text.toString().normalized(QString::NormalizationForm_C).toUcs4()) {
    if (const int byte = windows1252Byte(code); byte >= 0) {
      bytes += char(byte);
      continue;
    }
    const std::optional<QString> letters = closestLetters(code, has);
    if (!letters) {
      bytes += ' ';
      UnwrittenTexts::lost(text.toString());
    }
    for (const char32_t letter : letters.value_or(QString()).toUcs4()) bytes += char(windows1252Byte(letter));
  }
  return bytes;
}

QString fromWindows1252(const QByteArray& bytes) {
  QString text = QString::fromLatin1(bytes.constData(), bytes.size());
  for (QChar& character : text) {
    if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
      character = upperControls[character.unicode() - 0x80];
  }
  return text;
}

QString withWindowsLineBreaks(QString text) { return withUnixLineBreaks(std::move(text)).replace('\n', "\r\n"); }

QByteArray toWindowsText(const QString& text) { return toWindows1252(withWindowsLineBreaks(text)); }

QString fromWindowsText(const QByteArray& bytes) {
  const auto marked = QStringConverter::encodingForData(bytes);
  return withUnixLineBreaks(marked ? QString(QStringDecoder(*marked).decode(bytes)) : fromWindows1252(bytes));
}

QString safeFileName(const QString& name) {
  static const QRegularExpression forbidden(R"([\\/:*?"<>|\x00-\x1F])");
  static const QRegularExpression dots(R"(\.{2,})");
  static const QRegularExpression ends(R"(^[. ]+|[. ]+$)");
  const QString safe = QString(name).remove(forbidden).replace(dots, ".").remove(ends);
  return safe.isEmpty() ? "_" : safe;
}

QString freeFilePath(const QString& folder, const QString& fileName) {
  const QString name = safeFileName(fileName);
  const qsizetype extension = name.contains('.') ? name.lastIndexOf('.') : name.size();
  QString path = pathWithin(folder, name);
  for (int number = 2; QFileInfo::exists(path); ++number) {
    path = pathWithin(folder, name.left(extension) + '_' + QString::number(number) + name.mid(extension));
  }
  return path;
}
