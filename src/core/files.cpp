#include "core/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include "core/error.h"
#include "core/opened_folders.h"
#include "core/paths.h"
#include "core/running_program.h"
#include "core/text.h"
#include "core/unwritten_texts.h"

namespace {

/// The characters of the bytes 0x80 to 0x9F. The five unassigned ones stand for themselves, so every byte survives.
constexpr QStringView upperControls = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(upperControls.size() == 32);

/// The cause of a failure in German, since the system's own words for it are English.
struct Cause {
  int code;
  const char* words;
};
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

/// Whether the code is one of a file that is refused for what it is, whatever the caller does with a failure.
bool isRefused(int code) {
  return code == OpenedFolder::isFifo || code == OpenedFolder::isDevice || code == OpenedFolder::isSocket ||
         code == OpenedFolder::hasSecondName;
}

QString causeOf(const QFileDevice& file) {
  const QString said = file.errorString();
  for (const Cause& cause : causes) {
    if (said.contains(QString::fromLocal8Bit(std::strerror(cause.code)), Qt::CaseInsensitive)) return cause.words;
  }
  return "Das System meldet einen Fehler (" + said + ").";
}

QString causeOf(int code) {
  for (const Cause& cause : causes) {
    if (cause.code == code) return cause.words;
  }
  return "Das System meldet einen Fehler (" + QString::fromLocal8Bit(std::strerror(code)) + ").";
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

[[noreturn]] void fail(const QString& failure, const QFileDevice& file) {
  throw Error(QString("Die Datei %1 kann nicht %2 werden. %3").arg(native(file.fileName()), failure, causeOf(file)));
}

[[noreturn]] void fail(const QString& failure, const QString& path, int code) {
  throw Error(QString("Die Datei %1 kann nicht %2 werden. %3").arg(native(path), failure, causeOf(code)));
}

/// Names the full disk where that is the cause, since the system's own words for it are English.
[[noreturn]] void failWriting(const QFileDevice& file, qint64 size) {
  if (file.error() == QFileDevice::ResourceError || !hasRoomFor(file.fileName(), size))
    throw Error(diskFullMessage(file.fileName()));
  fail("geschrieben", file);
}

[[noreturn]] void failWriting(const QString& path, int code, qint64 size) {
  if (code == ENOSPC || code == EDQUOT || !hasRoomFor(path, size)) throw Error(diskFullMessage(path));
  fail("geschrieben", path, code);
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

/// The names of a path from its top, as it names them: "." and doubled separators go, ".." stays.
QStringList namesOf(const QString& path) {
  const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + '/' + path;
  QStringList names = QDir::fromNativeSeparators(absolute).split('/', Qt::SkipEmptyParts);
  names.removeAll(".");
  return names;
}

/// Where a path lies below one of the shop's folders: that folder, the widest that holds it, and the names from it
/// to the path.
struct ShopPlace {
  QString root;
  QStringList names;
};

/// The place of the path below the shop's folders; nothing outside them. A path that comes into them only by a ".."
/// is refused, since no text can say where that leads.
std::optional<ShopPlace> shopPlaceOf(const QString& path) {
  const QStringList names = namesOf(path);
  std::optional<ShopPlace> place;
  for (const QString& folder : shopFolders()) {
    const QStringList rootNames = namesOf(folder);
    if (names.size() <= rootNames.size() || names.mid(0, rootNames.size()) != rootNames) continue;
    if (place && place->root.size() <= folder.size()) continue;
    place = ShopPlace{folder, names.mid(rootNames.size())};
  }
  if (!place && isInShop(path))
    throw Error(QString("Der Pfad %1 ist nicht zulässig: Er führt mit \"..\" in die Installation.").arg(native(path)));
  return place;
}

/// Why the program does not follow the link, and what to do. The target is unknown where the link was put in and
/// taken away again at once.
[[noreturn]] void refuseLink(const QString& path, const QString& link, const QString& target) {
  const QString leads = target.isEmpty() ? QString() : " auf " + target;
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

/// The folder at the end of the names of the path below its shop's folder, or outside them at the path as it stands,
/// opened: below them walked by handles, no link followed, and made where it is missing when asked. Throws Error for
/// a link on the way or a ".." out of the shop's folder; answers nothing, with the system's code, where the walk
/// stops otherwise.
std::optional<OpenedFolder> openedFolder(const QString& path, const QString& folder,
                                         const std::optional<ShopPlace>& place, qsizetype steps,
                                         OpenedFolder::Missing missing, int& code) {
  if (!place) {
    if (missing == OpenedFolder::Missing::Make && !QDir().mkpath(folder)) return code = errno, std::nullopt;
    return OpenedFolder::plain(folder);
  }
  try {
    return OpenedFolder::walk(place->root, place->names.mid(0, steps), missing);
  } catch (const WalkStopped& stopped) {
    if (stopped.link) refuseLink(path, stopped.place, stopped.target);
    if (stopped.code == EXDEV)
      throw Error(QString("Der Pfad %1 ist nicht zulässig: Er führt mit \"..\" aus dem Ordner %2 hinaus.")
                      .arg(native(path), native(place->root)));
    code = stopped.code;
    return std::nullopt;
  }
}

/// The folder that holds the file of the path, opened (see `openedFolder`), and the file's name in it.
std::optional<OpenedFolder> folderOf(const QString& path, OpenedFolder::Missing missing, QString& name, int& code) {
  const std::optional<ShopPlace> place = shopPlaceOf(path);
  if (place && place->names.last() == "..")
    throw Error(QString("Der Pfad %1 ist nicht zulässig: Er endet mit \"..\".").arg(native(path)));
  name = place ? place->names.last() : QFileInfo(path).fileName();
  return openedFolder(path, QFileInfo(path).path(), place, place ? place->names.size() - 1 : 0, missing, code);
}

[[noreturn]] void failWriting(const QString& path, const QFileDevice& file, qint64 size) {
  if (file.error() == QFileDevice::ResourceError || !hasRoomFor(path, size)) throw Error(diskFullMessage(path));
  throw Error(QString("Die Datei %1 kann nicht geschrieben werden. %2").arg(native(path), causeOf(file)));
}

/// The folder of a write was moved away from its name while it was written: what was written there is taken back.
struct MovedAway {};

/// Writes the file under a new name of its own beside it, and gives it the path's name then: a link in its place is
/// replaced, never followed. The old file stays until every byte of the new one is on the disk. It is named only in a
/// folder that still stands at its name, and is taken back where the folder was moved away meanwhile (MovedAway).
/// That finds a folder that a user moved elsewhere; one moved away and back between the looks, or swapped before the
/// walk, is not found, so it keeps no member of the shop's group from leading the write into a folder of his.
void replaceWhole(const OpenedFolder& folder, const QString& name, const QString& path, const QByteArray& content,
                  std::optional<QFileDevice::Permissions> rights) {
  const QString pending =
      QString(".%1.%2.neu").arg(name).arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
  int code = 0;
  QFile file;
  if (!folder.open(file, pending, OpenedFolder::Open::New, code)) failWriting(path, code, content.size());
  bool named = false;
  const auto removePending = qScopeGuard([&] {
    if (!named) folder.remove(pending);
  });
  if (!writeAll(file, content)) failWriting(path, file, content.size());
  if (!OpenedFolder::toDisk(file)) failWriting(path, errno, content.size());
  if (rights && !file.setPermissions(*rights)) failWriting(path, file, content.size());
  if (!rights) folder.giveRightsOf(name, file);
  file.close();
  if (!folder.isAtItsName()) throw MovedAway{};
  const quint64 written = folder.fileNumberOf(pending);
  named = folder.rename(pending, name, code);
  if (named) {
    if (folder.isAtItsName()) return;
    if (folder.fileNumberOf(name) == written) folder.remove(name);
    throw MovedAway{};
  }
  throw Error(QString("Die Datei %1 kann nicht geschrieben werden. %2")
                  .arg(native(path), folder.isFolder(name)
                                         ? QString("Unter ihrem Namen steht ein Ordner.")
                                         : "Das System meldet: " + QString::fromLocal8Bit(std::strerror(code)) + '.'));
}

QString movedAwayMessage(const QString& path) {
  return QString(
             "Die Datei %1 kann nicht geschrieben werden: Ihr Ordner %2 wurde während des Schreibens an einen "
             "anderen Platz gebracht oder durch einen Verweis ersetzt. Bitte stellen Sie ihn an seinen Platz "
             "zurück.")
      .arg(native(path), native(QFileInfo(path).path()));
}

enum class Place { File, Missing, Folder, Loop, Dangling, Fifo, Device, Socket, SecondName };

Place placeOf(const QString& path) {
  namespace fs = std::filesystem;
  const fs::path place(path.toStdU16String());
  std::error_code failure;
  if (!fs::exists(fs::symlink_status(place, failure))) return Place::Missing;
  const fs::file_status target = fs::status(place, failure);
  if (failure == std::errc::too_many_symbolic_link_levels) return Place::Loop;
  if (!fs::exists(target)) return fs::is_symlink(fs::symlink_status(place, failure)) ? Place::Dangling : Place::Missing;
  if (fs::is_directory(target)) return Place::Folder;
  if (fs::is_fifo(target)) return Place::Fifo;
  if (fs::is_character_file(target) || fs::is_block_file(target)) return Place::Device;
  if (fs::is_socket(target)) return Place::Socket;
  if (fs::hard_link_count(place, failure) > 1 && isInShop(path)) return Place::SecondName;
  return Place::File;
}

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
      const auto link = std::filesystem::read_symlink(std::filesystem::path(path.toStdU16String()), failure);
      return QString("verweist auf %1, doch dort ist nichts")
          .arg(QDir::toNativeSeparators(QString::fromStdU16String(link.u16string())));
    }
  }
  return {};
}

/// Opens the entry of the folder to read it; false with the system's code when it cannot. Below the shop's folders a
/// link in its place that leads to a file or a folder throws Error; one that leads nowhere is told as what it is.
/// What is no file of its own throws Error.
bool openToReadIn(const OpenedFolder& folder, const QString& name, const QString& path, QFile& file, int& code) {
  code = 0;
  if (folder.open(file, name, OpenedFolder::Open::Read, code)) return true;
  if (isRefused(code)) fail("gelesen", path, code);
  // The entry was a link when it was opened; one that leads nowhere is told as what it is.
  if (code == ELOOP && !folder.isPlain()) {
    if (const Place place = placeOf(path); place != Place::Loop && place != Place::Dangling)
      refuseLink(path, path, folder.linkTarget(name));
  }
  return false;
}

bool openToRead(QFile& file, const QString& path, int& code) {
  code = 0;
  QString name;
  const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Stop, name, code);
  return folder && openToReadIn(*folder, name, path, file, code);
}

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
  const QLocale german(QLocale::German);
  if (bytes >= qint64(1) << 30) return german.toString(double(bytes) / double(qint64(1) << 30), 'f', 1) + " GB";
  if (bytes >= qint64(1) << 20) return german.toString(double(bytes) / double(qint64(1) << 20), 'f', 1) + " MB";
  return german.toString(bytes) + " Bytes";
}

}  // namespace

QByteArray readOpenedFile(QFile& file, const QString& path, qint64 bound) {
  const auto refuse = [&](qint64 size) {
    throw Error(QString("Die Datei %1 ist %2 groß; eine Datei ihrer Art hat höchstens %3. Sie wird nicht gelesen. "
                        "Bitte ersetzen Sie sie durch ihre Sicherung oder entfernen Sie sie.")
                    .arg(native(path), sizeInWords(size), sizeInWords(bound)));
  };
  // The size that the disk tells only refuses: the memory is taken piece by piece, as far as the file really goes.
  if (!file.isSequential() && file.size() - file.pos() > bound) refuse(file.size());
  constexpr qint64 piece = qint64(1) << 20;
  QByteArray content;
  for (;;) {
    const qsizetype at = content.size();
    content.resize(at + qsizetype(std::min(piece, bound + 1 - at)));
    const qint64 read = file.read(content.data() + at, content.size() - at);
    if (read < 0) throw Error(QString("Die Datei %1 kann nicht gelesen werden. %2").arg(native(path), causeOf(file)));
    content.resize(at + qsizetype(read));
    if (content.size() > bound) refuse(std::max<qint64>(file.size(), content.size()));
    if (read == 0) return content;
  }
}

namespace {

void appendIn(const OpenedFolder& folder, const QString& name, const QString& path, const QByteArray& content) {
  QFile file;
  int code = 0;
  if (!folder.open(file, name, OpenedFolder::Open::Append, code)) {
    if (code == ELOOP && !folder.isPlain()) refuseLink(path, path, folder.linkTarget(name));
    if (isRefused(code)) fail("geschrieben", path, code);
    failWriting(path, code, content.size());
  }
  if (!writeAll(file, content)) failWriting(path, file, content.size());
}

QString renameIn(const OpenedFolder& folder, const QString& name, const QString& newName) {
  int code = 0;
  if (folder.rename(name, newName, code)) return {};
  if (folder.isFolder(newName)) return "An ihrer Stelle steht ein Ordner.";
  return QString("Das System meldet: %1.").arg(QString::fromLocal8Bit(std::strerror(code)));
}

}  // namespace

bool openToRead(QFile& file, const QString& path) {
  int code = 0;
  return openToRead(file, path, code);
}

QByteArray readFile(const QString& path, qint64 bound) {
  QFile file;
  if (int code = 0; !openToRead(file, path, code)) failReading(path, code);
  return readOpenedFile(file, path, bound);
}

std::optional<QByteArray> readFileIfThere(const QString& path, qint64 bound) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder ? folder->readIfThere(lastNameOf(path), bound) : std::nullopt;
}

bool hasFileAt(const QString& path) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder && folder->hasFile(lastNameOf(path));
}

bool hasAnythingAt(const QString& path) {
  // A folder's path may end with its separator.
  QString entry = path;
  while (entry.size() > 1 && entry.endsWith('/')) entry.chop(1);
  const std::optional<Folder> folder = Folder::at(folderPathOf(entry));
  return folder && folder->has(lastNameOf(entry));
}

namespace {

void writeWhole(const QString& path, const QByteArray& content, std::optional<QFileDevice::Permissions> rights) {
  if (isInShop(path)) {
    // A folder moved away meanwhile is walked to again, as it stands at its name now.
    for (int attempt = 0; attempt < 3; ++attempt) {
      QString name;
      int code = 0;
      const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Make, name, code);
      if (!folder)
        throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
      try {
        return replaceWhole(*folder, name, path, content, rights);
      } catch (const MovedAway&) {
      }
    }
    throw Error(movedAwayMessage(path));
  }
  makeFolder(QFileInfo(path).path());
  // Outside the shop's folders a link leads where its owner has it lead, as to a port.
  const QFileInfo target(path);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    // A port or device is written to as it is: a file beside it could never replace it. A FIFO that nobody reads
    // is refused at once rather than waited on.
    QFile device;
    if (int code = 0;
        !OpenedFolder::plain(target.path()).open(device, target.fileName(), OpenedFolder::Open::Append, code))
      failWriting(path, code, content.size());
    if (!writeAll(device, content)) failWriting(path, device, content.size());
    return;
  }
  // Unbuffered, so that a write the disk has no room for fails here: a buffered one would fail only in the flush of
  // the commit, which then still replaces the old file with the part that fitted.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, content) ||
      (rights && !file.setPermissions(*rights)) || !file.commit())
    failWriting(file, content.size());
}

}  // namespace

void writeFileWhole(const QString& path, const QByteArray& content) { writeWhole(path, content, std::nullopt); }

void writeFileWhole(const QString& path, const QByteArray& content, QFileDevice::Permissions rights) {
  writeWhole(path, content, rights);
}

void appendToFile(const QString& path, const QByteArray& content) {
  QString name;
  int code = 0;
  const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Make, name, code);
  if (!folder)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  appendIn(*folder, name, path, content);
}

bool hasRoomFor(const QString& path, qint64 bytes) {
  QFileInfo file(path);
  while (!file.exists() && !file.isRoot() && file.path() != file.filePath()) file = QFileInfo(file.path());
  const QStorageInfo disk(file.absoluteFilePath());
  return !disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= std::max<qint64>(bytes, 1);
}

QString diskFullMessage(const QString& path) {
  return QString("Die Datei %1 kann nicht geschrieben werden: der Datenträger ist voll.").arg(native(path));
}

void copyFile(const QString& source, const QString& target, qint64 bound) {
  writeFileWhole(target, readFile(source, bound));
}

void makeFolder(const QString& path) {
  const auto refuse = [&] { throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(path))); };
  if (path.isEmpty()) refuse();
  const std::optional<ShopPlace> place = shopPlaceOf(path);
  if (int code = 0;
      !openedFolder(path, path, place, place ? place->names.size() : 0, OpenedFolder::Missing::Make, code))
    refuse();
}

bool removeFile(const QString& path) {
  QString name;
  int code = 0;
  const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Stop, name, code);
  return folder && folder->remove(name);
}

QString renameFile(const QString& from, const QString& to) {
  if (QDir::cleanPath(QFileInfo(from).path()) != QDir::cleanPath(QFileInfo(to).path()))
    throw Error(QString("Die Datei %1 kann nur in ihrem Ordner umbenannt werden.").arg(native(from)));
  QString name, newName;
  int code = 0;
  const std::optional<OpenedFolder> folder = folderOf(to, OpenedFolder::Missing::Stop, newName, code);
  folderOf(from, OpenedFolder::Missing::Stop, name, code);
  if (!folder) return QString("Das System meldet: %1.").arg(QString::fromLocal8Bit(std::strerror(code)));
  return renameIn(*folder, name, newName);
}

QString notAFile(const QString& path) { return described(placeOf(path), path); }

bool isInShop(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return std::ranges::any_of(shopFolders(), [&](const QString& folder) { return absolute.startsWith(folder + '/'); });
}

void refuseLinkInShop(const QString& path) {
  if (!shopPlaceOf(path)) return;
  QString name;
  int code = 0;
  if (const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Stop, name, code)) {
    if (const QString target = folder->linkTarget(name); !target.isEmpty()) refuseLink(path, path, target);
  }
}

HeldFile::HeldFile(const QString& path, const QStringList& endings, bool make) : path_(path) {
  int code = 0;
  std::optional<OpenedFolder> folder =
      folderOf(path, make ? OpenedFolder::Missing::Make : OpenedFolder::Missing::Stop, name_, code);
  if (!folder && make)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  if (!folder) throw Error(QString("Die Datei %1 kann nicht geöffnet werden. %2").arg(native(path), causeOf(code)));
  folder_ = std::make_unique<OpenedFolder>(std::move(*folder));
  if (!folder_->isPlain()) {
    for (const QString& ending : QStringList{QString()} + endings) {
      if (const QString target = folder_->linkTarget(name_ + ending); !target.isEmpty())
        refuseLink(path + ending, path + ending, target);
      if (const int refusal = folder_->refusalOf(name_ + ending); refusal != 0)
        fail("geöffnet", path + ending, refusal);
    }
  }
  if (QFile file; make && !folder_->open(file, name_, OpenedFolder::Open::New, code) && code != EEXIST)
    failWriting(path, code, 0);
  held_ = folder_->heldPathOf(name_);
}

HeldFile::~HeldFile() = default;

bool HeldFile::isFile() const { return folder_->isFile(name_); }

bool HeldFile::byHandle() const { return folder_->holdsByHandle(); }

namespace {

/// Longer than any run takes between making its lock and writing it.
constexpr qint64 makingTakes = 1000;
/// How long another's taking away of a lock left behind may take.
constexpr qint64 removingTakes = 30'000;

/// The lock file of that name, as its lines say, when it is a file that names its process; it is opened without
/// following a link in its place, and read no further than a lock file reaches.
std::optional<ProgramMark> lockLinesOf(const OpenedFolder& folder, const QString& name) {
  QFile file;
  if (int code = 0; !folder.open(file, name, OpenedFolder::Open::Read, code)) return std::nullopt;
  return markOf(file.read(4096));
}

/// Whether the entry is older than that many milliseconds.
bool olderThan(const OpenedFolder& folder, const QString& name, qint64 milliseconds) {
  const std::optional<QDateTime> changed = folder.changedAt(name);
  return changed && std::abs(changed->msecsTo(QDateTime::currentDateTime())) > milliseconds;
}

}  // namespace

namespace {

std::pair<std::unique_ptr<OpenedFolder>, QString> lockPlaceOf(const QString& lock, const QString& guarded) {
  QString name;
  int code = 0;
  std::optional<OpenedFolder> folder = folderOf(lock, OpenedFolder::Missing::Make, name, code);
  if (!folder)
    throw Error(QString("Die Datei %1 kann nicht geschrieben werden: Das Verzeichnis %2 kann nicht angelegt werden.")
                    .arg(native(guarded), native(QFileInfo(lock).path())));
  return {std::make_unique<OpenedFolder>(std::move(*folder)), name};
}

}  // namespace

FileLock::FileLock(const QString& lock, const QString& guarded) : FileLock(lockPlaceOf(lock, guarded), lock, guarded) {}

FileLock::FileLock(std::pair<std::unique_ptr<OpenedFolder>, QString> place, const QString& lock, const QString& guarded)
    : path_(lock), folder_(std::move(place.first)), name_(std::move(place.second)) {
  if (folder_->isFolder(name_)) {
    throw Error(QString("Die Datei %1 kann nicht geschrieben werden: Ihre Sperrdatei %2 ist ein Ordner. Bitte "
                        "entfernen Sie ihn.")
                    .arg(native(guarded), native(lock)));
  }
}

FileLock::~FileLock() { unlock(); }

bool FileLock::tryLock(std::chrono::milliseconds wait) {
  if (held_) return true;
  const QDeadlineTimer deadline(wait);
  for (;;) {
    QFile file;
    int code = 0;
    if (folder_->open(file, name_, OpenedFolder::Open::New, code)) {
      const QByteArray content = markLines(mark_ ? *mark_ : thisProgram());
      if (writeAll(file, content)) {
        // As far as the disk can say so; one that cannot still holds the lock for all who look.
        OpenedFolder::toDisk(file);
        failure_ = Failure::None;
        return held_ = true;
      }
      file.close();
      folder_->remove(name_);
      failure_ = Failure::NotMade;
      return false;
    }
    if (code != EEXIST) {
      failure_ = code == EACCES || code == EPERM || code == EROFS ? Failure::NoRights : Failure::NotMade;
      return false;
    }
    // A link in its place is no lock, and is taken away as one left behind.
    if (isStale() && removeStale()) continue;
    failure_ = Failure::Held;
    if (deadline.hasExpired()) return false;
    QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 1, 100));
  }
}

void FileLock::unlock() {
  if (held_) folder_->remove(name_);
  held_ = false;
}

std::optional<FileLock::Holder> FileLock::holder() const { return lockLinesOf(*folder_, name_); }

bool FileLock::isStale() const {
  // Nor is a FIFO, a device or a file with a second name a lock.
  if (!folder_->linkTarget(name_).isEmpty() || folder_->refusalOf(name_) != 0) return true;
  if (const std::optional<ProgramMark> holder = lockLinesOf(*folder_, name_);
      holder && (ended_ ? ended_(*holder) : mayStillRun(*holder) == Running::No))
    return true;
  return staleAfter_.count() > 0 && olderThan(*folder_, name_, staleAfter_.count());
}

bool FileLock::removeStale() const {
  // Two that found it left behind could otherwise each take away the lock that the other has taken meanwhile.
  const QString removing = name_ + ".rmlock";
  QFile file;
  if (int code = 0; !folder_->open(file, removing, OpenedFolder::Open::New, code)) {
    // Left by a run killed while it took a lock away.
    if (code == EEXIST && olderThan(*folder_, removing, removingTakes)) return folder_->remove(removing);
    return false;
  }
  // Where another has taken it meanwhile, it is tried again; a folder in its place stays.
  const bool removed = !isStale() || folder_->remove(name_);
  file.close();
  folder_->remove(removing);
  return removed;
}

void FileLock::clearNameless() const {
  if (held_ || !folder_->linkTarget(name_).isEmpty() || folder_->isFolder(name_)) return;
  if (!lockLinesOf(*folder_, name_) && olderThan(*folder_, name_, makingTakes)) folder_->remove(name_);
}

bool canMakeFileIn(const QString& folder) {
  const QString probe =
      QDir(folder).filePath(QString("~yolzelto-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0')));
  QString name;
  int code = 0;
  const std::optional<OpenedFolder> opened = folderOf(probe, OpenedFolder::Missing::Stop, name, code);
  QFile file;
  if (!opened || !opened->open(file, name, OpenedFolder::Open::New, code)) return false;
  file.close();
  opened->remove(name);
  return true;
}

bool isFileFree(const QString& path) {
  QString name;
  int code = 0;
  const std::optional<OpenedFolder> folder = folderOf(path, OpenedFolder::Missing::Stop, name, code);
  if (!folder) return true;
  QFile file;
  if (folder->open(file, name, OpenedFolder::Open::Write, code)) return true;
  if (code == ELOOP && !folder->isPlain()) refuseLink(path, path, folder->linkTarget(name));
  if (isRefused(code)) fail("geöffnet", path, code);
  return code == ENOENT;
}

namespace {

/// The names of a name below a folder: "." and doubled separators go.
QStringList stepsOf(const QString& name) {
  QStringList steps = QDir::fromNativeSeparators(name).split('/', Qt::SkipEmptyParts);
  steps.removeAll(".");
  return steps;
}

/// The folder below `from` through the steps, walked on from it; none where one on the way is missing. Throws Error
/// for a link on the way and for a way above `from`.
std::optional<OpenedFolder> walkedOn(const OpenedFolder& from, const QStringList& steps, OpenedFolder::Missing missing,
                                     const QString& path) {
  try {
    return from.within(steps, missing);
  } catch (const WalkStopped& stopped) {
    if (stopped.link) refuseLink(path, stopped.place, stopped.target);
    if (stopped.code == EXDEV)
      throw Error(QString("Der Pfad %1 ist nicht zulässig: Er führt mit \"..\" aus dem Ordner %2 hinaus.")
                      .arg(native(path), native(from.path())));
    return std::nullopt;
  }
}

}  // namespace

Folder::Folder(std::shared_ptr<const OpenedFolder> opened) : opened_(std::move(opened)), path_(opened_->path()) {}

Folder::~Folder() = default;

std::optional<Folder> Folder::at(const QString& path) {
  const std::optional<ShopPlace> place = shopPlaceOf(path);
  if (!place && !QFileInfo(path).isDir()) return std::nullopt;
  int code = 0;
  std::optional<OpenedFolder> opened =
      openedFolder(path, path, place, place ? place->names.size() : 0, OpenedFolder::Missing::Stop, code);
  if (!opened) return std::nullopt;
  return Folder(std::make_shared<const OpenedFolder>(std::move(*opened)));
}

Folder Folder::made(const QString& path) {
  const auto refuse = [&] { throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(path))); };
  if (path.isEmpty()) refuse();
  const std::optional<ShopPlace> place = shopPlaceOf(path);
  int code = 0;
  std::optional<OpenedFolder> opened =
      openedFolder(path, path, place, place ? place->names.size() : 0, OpenedFolder::Missing::Make, code);
  if (!opened) refuse();
  return Folder(std::make_shared<const OpenedFolder>(std::move(*opened)));
}

QString Folder::pathOf(const QString& name) const { return opened_->pathOf(name); }

std::optional<std::pair<Folder, QString>> Folder::entryOf(const QString& name, bool make) const {
  QStringList steps = stepsOf(name);
  if (steps.isEmpty() || steps.last() == "..")
    throw Error(QString("Der Name %1 im Ordner %2 ist nicht zulässig.").arg(name, native(path_)));
  const QString last = steps.takeLast();
  if (steps.isEmpty()) return std::pair{*this, last};
  std::optional<OpenedFolder> within =
      walkedOn(*opened_, steps, make ? OpenedFolder::Missing::Make : OpenedFolder::Missing::Stop, pathOf(name));
  if (!within && make)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(pathOf(name)).path())));
  if (!within) return std::nullopt;
  return std::pair{Folder(std::make_shared<const OpenedFolder>(std::move(*within))), last};
}

std::optional<Folder> Folder::folder(const QString& name) const {
  std::optional<OpenedFolder> within = walkedOn(*opened_, stepsOf(name), OpenedFolder::Missing::Stop, pathOf(name));
  if (!within) return std::nullopt;
  return Folder(std::make_shared<const OpenedFolder>(std::move(*within)));
}

Folder Folder::madeFolder(const QString& name) const {
  std::optional<OpenedFolder> within = walkedOn(*opened_, stepsOf(name), OpenedFolder::Missing::Make, pathOf(name));
  if (!within) throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(pathOf(name))));
  return Folder(std::make_shared<const OpenedFolder>(std::move(*within)));
}

bool Folder::hasFile(const QString& name) const {
  const auto entry = entryOf(name, false);
  if (!entry) return false;
  const OpenedFolder& folder = *entry->first.opened_;
  // Outside the shop's folders a link leads where its owner has it lead.
  if (folder.isPlain()) {
    std::error_code failure;
    return std::filesystem::is_regular_file(folder.pathOf(entry->second).toStdU16String(), failure);
  }
  return folder.isFile(entry->second) && folder.refusalOf(entry->second) == 0;
}

bool Folder::has(const QString& name) const { return changedAt(name).has_value(); }

QStringList Folder::files(const QStringList& patterns) const {
  return opened_->entries(OpenedFolder::Kind::Files, patterns);
}

QStringList Folder::folders(const QStringList& patterns) const {
  return opened_->entries(OpenedFolder::Kind::Folders, patterns);
}

QStringList Folder::nonFolders(const QStringList& patterns) const {
  return opened_->entries(OpenedFolder::Kind::NoFolders, patterns);
}

std::optional<QDateTime> Folder::changedAt(const QString& name) const {
  const auto entry = entryOf(name, false);
  return entry ? entry->first.opened_->changedAt(entry->second) : std::nullopt;
}

QByteArray Folder::read(const QString& name, qint64 bound) const {
  const auto entry = entryOf(name, false);
  if (!entry) failReading(pathOf(name), ENOENT);
  QFile file;
  if (int code = 0; !openToReadIn(*entry->first.opened_, entry->second, pathOf(name), file, code))
    failReading(pathOf(name), code);
  return readOpenedFile(file, pathOf(name), bound);
}

std::optional<QByteArray> Folder::readIfThere(const QString& name, qint64 bound) const {
  const auto entry = entryOf(name, false);
  if (!entry) return std::nullopt;
  QFile file;
  int code = 0;
  if (openToReadIn(*entry->first.opened_, entry->second, pathOf(name), file, code))
    return readOpenedFile(file, pathOf(name), bound);
  if (code == ENOENT || code == EISDIR) return std::nullopt;
  failReading(pathOf(name), code);
}

bool Folder::openToRead(QFile& file, const QString& name) const {
  const auto entry = entryOf(name, false);
  int code = 0;
  return entry && openToReadIn(*entry->first.opened_, entry->second, pathOf(name), file, code);
}

namespace {

void writeIn(const OpenedFolder& folder, const QString& name, const QString& path, const QByteArray& content,
             std::optional<QFileDevice::Permissions> rights) {
  if (folder.isPlain()) return writeWhole(path, content, rights);
  try {
    replaceWhole(folder, name, path, content, rights);
  } catch (const MovedAway&) {
    throw Error(movedAwayMessage(path));
  }
}

}  // namespace

void Folder::write(const QString& name, const QByteArray& content) const {
  const auto entry = entryOf(name, true);
  writeIn(*entry->first.opened_, entry->second, pathOf(name), content, std::nullopt);
}

void Folder::write(const QString& name, const QByteArray& content, QFileDevice::Permissions rights) const {
  const auto entry = entryOf(name, true);
  writeIn(*entry->first.opened_, entry->second, pathOf(name), content, rights);
}

bool Folder::openToAppend(QFile& file, const QString& name) const {
  const auto entry = entryOf(name, true);
  int code = 0;
  return entry && entry->first.opened_->open(file, entry->second, OpenedFolder::Open::Append, code);
}

void Folder::append(const QString& name, const QByteArray& content) const {
  const auto entry = entryOf(name, true);
  appendIn(*entry->first.opened_, entry->second, pathOf(name), content);
}

bool Folder::remove(const QString& name) const {
  const auto entry = entryOf(name, false);
  return entry && entry->first.opened_->remove(entry->second);
}

bool Folder::removeFolder(const QString& name) const {
  const auto entry = entryOf(name, false);
  return entry && entry->first.opened_->removeFolder(entry->second);
}

QString Folder::rename(const QString& from, const QString& to) const {
  if (stepsOf(from).size() != 1 || stepsOf(to).size() != 1 || from == ".." || to == "..")
    throw Error(QString("Die Datei %1 kann nur in ihrem Ordner umbenannt werden.").arg(native(pathOf(from))));
  return renameIn(*opened_, stepsOf(from).front(), stepsOf(to).front());
}

std::unique_ptr<FileLock> Folder::lock(const QString& name, const QString& guarded) const {
  const auto entry = entryOf(name, true);
  auto held = std::make_unique<OpenedFolder>(entry->first.opened_->within({}, OpenedFolder::Missing::Stop));
  return std::unique_ptr<FileLock>(new FileLock({std::move(held), entry->second}, pathOf(name), guarded));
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
