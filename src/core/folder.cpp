#include "core/folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/file_lock.h"
#include "core/files.h"
#include "core/files_in_use.h"
#include "core/opened_folders.h"
#include "core/paths.h"
#include "core/shop_boundary.h"

using namespace file_failures;
using namespace shop_boundary;

namespace {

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

/// Writes the file of a folder outside the shop's folders, where a link leads where its owner has it lead.
void writePlain(const QString& path, const QByteArray& content, std::optional<QFileDevice::Permissions> rights) {
  QDir().mkpath(QFileInfo(path).path());
  // As to a port.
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

namespace {

/// A folder's path without the separators at its end, as a setting names one ("C:\\Elda\\"): the names in it do not
/// repeat them. The root stays.
QString withoutSeparatorAtEnd(QString path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

}  // namespace

Folder::Folder(std::shared_ptr<const OpenedFolder> opened)
    : opened_(std::move(opened)), path_(opened_->path()), shown_(path_.endsWith('/') ? path_ : path_ + '/') {}

Folder::~Folder() = default;

std::optional<Folder> Folder::at(const QString& given) {
  const QString path = withoutSeparatorAtEnd(given);
  const std::optional<ShopPlace> place = folderPlaceOf(path);
  if (!place && !QFileInfo(path).isDir()) return std::nullopt;
  int code = 0;
  std::optional<OpenedFolder> opened =
      openedFolder(path, path, place, place ? place->names.size() : 0, OpenedFolder::Missing::Stop, code);
  if (!opened) return std::nullopt;
  return Folder(std::make_shared<const OpenedFolder>(std::move(*opened)));
}

Folder Folder::made(const QString& given) {
  const QString path = withoutSeparatorAtEnd(given);
  const auto refuse = [&] { throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(path))); };
  if (path.isEmpty()) refuse();
  const std::optional<ShopPlace> place = folderPlaceOf(path);
  int code = 0;
  std::optional<OpenedFolder> opened =
      openedFolder(path, path, place, place ? place->names.size() : 0, OpenedFolder::Missing::Make, code);
  if (!opened) refuse();
  return Folder(std::make_shared<const OpenedFolder>(std::move(*opened)));
}

std::optional<Folder::Entry> Folder::entryAt(const QString& path, bool make, int* code) {
  const std::optional<ShopPlace> place = shopPlaceOf(path);
  if (place && place->names.last() == "..")
    throw Error(QString("Der Pfad %1 ist nicht zulässig: Er endet mit \"..\".").arg(native(path)));
  const QString name = place ? place->names.last() : QFileInfo(path).fileName();
  int failure = 0;
  std::optional<OpenedFolder> opened =
      openedFolder(path, QFileInfo(path).path(), place, place ? place->names.size() - 1 : 0,
                   make ? OpenedFolder::Missing::Make : OpenedFolder::Missing::Stop, failure);
  if (code) *code = failure;
  if (!opened) return std::nullopt;
  Folder folder(std::make_shared<const OpenedFolder>(std::move(*opened)));
  // Messages name the file as its path does.
  if (path.endsWith(name)) folder.shown_ = path.chopped(name.size());
  return Entry{std::move(folder), name};
}

Folder installationFolder(const QString& path) {
  Folder folder = Folder::made(path);
  folder.asStored_ = true;
  return folder;
}

Folder Folder::below(OpenedFolder&& opened) const {
  Folder folder(std::make_shared<const OpenedFolder>(std::move(opened)));
  folder.asStored_ = asStored_;
  return folder;
}

QString Folder::nameOf(const QString& name) const {
  return asStored_ && !name.isEmpty() ? pathFrom(path_, pathWithin(path_, name)) : name;
}

QString Folder::pathOf(const QString& name) const { return shown_ + nameOf(name); }

std::optional<std::pair<Folder, QString>> Folder::entryOf(const QString& given, bool make) const {
  const QString name = nameOf(given);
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
  return std::pair{below(std::move(*within)), last};
}

std::optional<Folder> Folder::folder(const QString& name) const {
  std::optional<OpenedFolder> within =
      walkedOn(*opened_, stepsOf(nameOf(name)), OpenedFolder::Missing::Stop, pathOf(name));
  if (!within) return std::nullopt;
  return below(std::move(*within));
}

Folder Folder::madeFolder(const QString& name) const {
  std::optional<OpenedFolder> within =
      walkedOn(*opened_, stepsOf(nameOf(name)), OpenedFolder::Missing::Make, pathOf(name));
  if (!within) throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(pathOf(name))));
  return below(std::move(*within));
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
  // A name too long for the system, or a way through a file, names no file either.
  if (code == ENOENT || code == EISDIR || code == ENAMETOOLONG || code == ENOTDIR) return std::nullopt;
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
  if (folder.isPlain()) return writePlain(path, content, rights);
  try {
    replaceWhole(folder, name, path, content, rights);
  } catch (const MovedAway&) {
    throw FolderMovedAway(movedAwayMessage(path));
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

bool Folder::openToWrite(QFile& file, const QString& name, Making making) const {
  const auto entry = entryOf(name, making == Making::New);
  const OpenedFolder::Open how = making == Making::New ? OpenedFolder::Open::New : OpenedFolder::Open::Write;
  int code = 0;
  return entry && entry->first.opened_->open(file, entry->second, how, code);
}

void Folder::append(const QString& name, const QByteArray& content) const {
  const auto entry = entryOf(name, true);
  appendIn(*entry->first.opened_, entry->second, pathOf(name), content);
}

bool Folder::replaceStart(const QString& name, const QByteArray& start, const QByteArray& with) const {
  QFile held;
  if (!openToRead(held, name)) return false;
  const QByteArray now = readOpenedFile(held, pathOf(name), FileBound::any);
  if (!now.startsWith(start)) return false;
  write(name, with + now.mid(start.size()));
  // What was appended while the new file was written went to the one that it replaced, still held open here: it
  // follows in the new one.
  if (const QByteArray late = readOpenedFile(held, pathOf(name), FileBound::any - now.size()); !late.isEmpty())
    append(name, late);
  return true;
}

bool Folder::remove(const QString& name) const {
  const auto entry = entryOf(name, false);
  return entry && entry->first.opened_->remove(entry->second);
}

bool Folder::removeFolder(const QString& name) const {
  const auto entry = entryOf(name, false);
  return entry && entry->first.opened_->removeFolder(entry->second);
}

QString Folder::rename(const QString& givenFrom, const QString& givenTo) const {
  const QString from = nameOf(givenFrom), to = nameOf(givenTo);
  if (stepsOf(from).size() != 1 || stepsOf(to).size() != 1 || from == ".." || to == "..")
    throw Error(QString("Die Datei %1 kann nur in ihrem Ordner umbenannt werden.").arg(native(pathOf(from))));
  return renameIn(*opened_, stepsOf(from).front(), stepsOf(to).front());
}

std::unique_ptr<FileLock> Folder::lock(const QString& name, const QString& guarded) const {
  const auto entry = entryOf(name, true);
  auto held = std::make_unique<OpenedFolder>(entry->first.opened_->within({}, OpenedFolder::Missing::Stop));
  return std::unique_ptr<FileLock>(new FileLock({std::move(held), entry->second}, pathOf(name), guarded));
}

QString Folder::freeName(const QString& fileName) const {
  const QString name = safeFileName(fileName);
  const qsizetype extension = name.contains('.') ? name.lastIndexOf('.') : name.size();
  QString free = name;
  for (int number = 2; has(free); ++number)
    free = name.left(extension) + '_' + QString::number(number) + name.mid(extension);
  return free;
}

bool Folder::canMakeFile() const {
  const QString probe = QString("~yolzelto-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
  QFile file;
  if (int code = 0; !opened_->open(file, probe, OpenedFolder::Open::New, code)) return false;
  file.close();
  opened_->remove(probe);
  return true;
}

bool Folder::hasRoomFor(qint64 bytes) const { return file_failures::hasRoomFor(path_, bytes); }

QString Folder::diskFullMessage(const QString& name) const { return file_failures::diskFullMessage(pathOf(name)); }

bool Folder::isFree(const QString& name) const {
  const auto entry = entryOf(name, false);
  if (!entry) return true;
  const OpenedFolder& folder = *entry->first.opened_;
  if (FileInUse::isHeld(folder.pathOf(entry->second))) return false;
  QFile file;
  int code = 0;
  if (folder.open(file, entry->second, OpenedFolder::Open::Write, code)) return true;
  if (code == ELOOP && !folder.isPlain()) refuseLink(pathOf(name), pathOf(name), folder.linkTarget(entry->second));
  if (isRefused(code)) fail("geöffnet", pathOf(name), code);
  return code == ENOENT;
}

QString Folder::notAFile(const QString& name) const {
  const auto entry = entryOf(name, false);
  if (!entry) return described(Place::Missing, {});
  const OpenedFolder& folder = *entry->first.opened_;
  // Through the handle of the folder that holds it, which is where a reader opens it.
  const QString held = folder.heldPathOf(entry->second);
  return described(placeOf(held, !folder.isPlain()), held);
}

void refuseLinkAt(const Folder& folder, const QString& name) {
  const auto entry = folder.entryOf(name, false);
  if (!entry || entry->first.opened_->isPlain()) return;
  if (const QString target = entry->first.opened_->linkTarget(entry->second); !target.isEmpty())
    refuseLink(folder.pathOf(name), folder.pathOf(name), target);
}
