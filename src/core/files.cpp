/*
 * Reads, writes, copies, renames and removes files given by their paths, and checks or mends file
 * names. The path functions keep nothing between calls: each finds the folder anew and then works
 * through it by the file's name alone. Writing and copying meet in `writeWhole`, which begins
 * again from the path when the folder has been moved. The name functions touch no disk:
 * `safeFileName` changes a name until it fits, while `fileNameRefusal` leaves it as it is and says
 * why it does not.
 */
#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/paths.h"

using namespace file_failures;

// Each function names the folder that holds its path's file, and that `Folder` does the rest.

namespace {

/// The entry of the path, its folder made where it is missing.
Folder::Entry madeEntry(const QString& path) {
  // `true` has the missing folders made; the reading functions leave it out, so that looking for a
  // file creates nothing.
  std::optional<Folder::Entry> entry = Folder::entryAt(path, true);
  if (!entry)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  return std::move(*entry);
}

// Without `rights`, the form of `Folder::write` that takes none is used. Only `FolderMovedAway`
// leads to another attempt, three in all; any other exception leaves at once.
void writeWhole(const QString& path, const QByteArray& content, std::optional<QFileDevice::Permissions> rights) {
  // A folder moved away meanwhile is walked to again, as it stands at its name now.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Looked up anew in each turn, since the entry of the turn before still holds the folder that
    // was moved away.
    const Folder::Entry entry = madeEntry(path);
    try {
      return rights ? entry.folder.write(entry.name, content, *rights) : entry.folder.write(entry.name, content);
    } catch (const FolderMovedAway&) {
    }
  }
  throw Error(movedAwayMessage(path));
}

}  // namespace

// Where the folder is not found, the answer is false and `file` is left untouched.
bool openToRead(QFile& file, const QString& path) {
  const std::optional<Folder::Entry> entry = Folder::entryAt(path);
  return entry && entry->folder.openToRead(file, entry->name);
}

QByteArray readFile(const QString& path, qint64 bound) {
  int code = 0;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, false, &code);
  // `failReading` does not return, so the entry is there for the line below.
  if (!entry) failReading(path, code);
  return entry->folder.read(entry->name, bound);
}

// A missing folder is answered like a missing file, with none, where `readFile` throws.
std::optional<QByteArray> readFileIfThere(const QString& path, qint64 bound) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder ? folder->readIfThere(lastNameOf(path), bound) : std::nullopt;
}

bool hasFileAt(const QString& path) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder && folder->hasFile(lastNameOf(path));
}

void writeFileWhole(const QString& path, const QByteArray& content) { writeWhole(path, content, std::nullopt); }

void writeFileWhole(const QString& path, const QByteArray& content, QFileDevice::Permissions rights) {
  writeWhole(path, content, rights);
}

void copyFile(const QString& source, const QString& target, qint64 bound) {
  int code = 0;
  const std::optional<Folder::Entry> from = Folder::entryAt(source, false, &code);
  if (!from) failReading(source, code);
  // The source is read to its end before the target's folder is made, so a source that is missing
  // or too large leaves the target as it was. The content is held in memory meanwhile, and the
  // source's rights are not passed on.
  const QByteArray content = from->folder.read(from->name, bound);
  writeWhole(target, content, std::nullopt);
}

void makeFolder(const QString& path) { Folder::made(path); }

bool removeFile(const QString& path) {
  const std::optional<Folder::Entry> entry = Folder::entryAt(path);
  return entry && entry->folder.remove(entry->name);
}

QString renameFile(const QString& from, const QString& to) {
  // Compares the text of the cleaned paths: "a/b/../x" and "a/y" are in one folder, but a relative
  // and an absolute path to the same folder are refused.
  if (QDir::cleanPath(QFileInfo(from).path()) != QDir::cleanPath(QFileInfo(to).path()))
    throw Error(QString("Die Datei %1 kann nur in ihrem Ordner umbenannt werden.").arg(native(from)));
  int code = 0;
  const std::optional<Folder::Entry> target = Folder::entryAt(to, false, &code);
  const std::optional<Folder::Entry> source = Folder::entryAt(from);
  if (!target || !source) return QString("Das System meldet: %1.").arg(QString::fromLocal8Bit(std::strerror(code)));
  // Only the name is taken from the source, as the check above has made both folders the same.
  return target->folder.rename(source->name, target->name);
}

namespace {

/// The characters that make text run the other way, or mark it so, and are not seen.
bool isBidirectionalControl(QChar character) {
  // The same characters stand in `forbidden` of `safeFileName`; a change to one list belongs in
  // the other too.
  const char16_t code = character.unicode();
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

/// Whether Windows takes the name for a device, whatever its ending: "CON", "nul.pdf", "COM1 .txt".
bool isDeviceName(const QString& name) {
  // Matches the whole stem, so COM1 is a device while COM10 and CONSOLE are not.
  static const QRegularExpression device(R"(^(CON|PRN|AUX|NUL|CONIN\$|CONOUT\$|COM[0-9¹²³]|LPT[0-9¹²³])$)",
                                         QRegularExpression::CaseInsensitiveOption);
  // Only what precedes the first dot counts, without blanks around it: "COM1 .txt" gives "COM1",
  // and "nul.tar.gz" gives "nul".
  return device.match(name.section('.', 0, 0).trimmed()).hasMatch();
}

/// The name as a message shows it: each control or bidirectional character by its code, so that none turns or hides
/// what follows it.
QString escapedName(const QString& name) {
  QString shown;
  for (const QChar character : name) {
    if (character.unicode() < 0x20 || character.unicode() == 0x7F || isBidirectionalControl(character))
      shown += "\\u" + QString::number(character.unicode(), 16).toUpper().rightJustified(4, '0');
    else
      shown += character;
  }
  return "„" + shown + "“";
}

}  // namespace

QString safeFileName(const QString& name) {
  static const QRegularExpression forbidden(
      R"([\\/:*?"<>|\x00-\x1F\x{061C}\x{200E}\x{200F}\x{202A}-\x{202E}\x{2066}-\x{2069}])");
  static const QRegularExpression dots(R"(\.{2,})");
  static const QRegularExpression ends(R"(^[. ]+|[. ]+$)");
  // The order matters: taking characters out can bring dots together, and shortening dots can
  // leave one at an end. "../a:b." becomes "..ab.", then ".ab.", then "ab".
  QString safe = QString(name).remove(forbidden).replace(dots, ".").remove(ends);
  // Checked on the cleaned name, since cleaning can make a device's name: "C:ON" becomes "CON" and
  // then "CON_". With an ending the mark goes before the first dot, as in "NUL_.pdf".
  if (isDeviceName(safe)) safe.insert(safe.contains('.') ? safe.indexOf('.') : safe.size(), '_');
  // A name of dots alone, such as "...", has nothing left by now and becomes "_".
  return safe.isEmpty() ? "_" : safe;
}

// The first reason found is the one told, so a name with a control character and a dot at its end
// is refused for the character.
QString fileNameRefusal(const QString& name) {
  if (std::ranges::any_of(name, [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
    return QString("Der Dateiname %1 enthält ein Steuerzeichen.").arg(escapedName(name));
  if (std::ranges::any_of(name, isBidirectionalControl)) {
    return QString(
               "Der Dateiname %1 enthält ein Zeichen, das die Schreibrichtung umkehrt, sodass er anders "
               "angezeigt wird, als er lautet.")
        .arg(escapedName(name));
  }
  if (name.endsWith(' ') || name.endsWith('.')) {
    return QString("Der Dateiname %1 endet mit %2, das Windows weglässt: Dort wäre es eine andere Datei.")
        .arg(escapedName(name), name.endsWith(' ') ? "einem Leerzeichen" : "einem Punkt");
  }
  // "nul.pdf" is refused here, where `safeFileName` would turn it into "nul_.pdf".
  if (isDeviceName(name))
    return QString("Der Dateiname %1 ist unter Windows der Name eines Geräts.").arg(escapedName(name));
  return {};
}
