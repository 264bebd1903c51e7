#include "core/opened_folders.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <vector>

// Every file of the installation is reached by folder handles and refused where it is no file of its own; a system
// that lacks the calls for that gets no weaker way instead.
#ifndef Q_OS_LINUX
#error \
    "Yol Zelto is built for Linux only: it opens the installation's files by folder handles (openat, O_NOFOLLOW, /proc/self/fd), which this system lacks."
#endif

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QIODevice::OpenMode modeOf(OpenedFolder::Open how) {
  switch (how) {
    case OpenedFolder::Open::Read: return QIODevice::ReadOnly;
    case OpenedFolder::Open::Write: return QIODevice::ReadWrite | QIODevice::Unbuffered;
    case OpenedFolder::Open::Append: return QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    case OpenedFolder::Open::New: return QIODevice::WriteOnly | QIODevice::Unbuffered;
  }
  return {};
}

/// The system's code of a failure that Qt reports only in words.
int codeOf(const QFile& file) {
  switch (file.error()) {
    case QFileDevice::NoError: return 0;
    case QFileDevice::ResourceError: return ENOSPC;
    case QFileDevice::PermissionsError: return EACCES;
    default: return EIO;
  }
}

}  // namespace

OpenedFolder OpenedFolder::plain(const QString& path) { return OpenedFolder(QDir::cleanPath(path), -1, false); }

namespace {

QByteArray nameOf(const QString& name) { return QFile::encodeName(name); }

/// Where the entry leads when it is a link, read from the folder's handle.
QString linkTargetIn(int folder, const QString& name) {
  QByteArray target(4096, '\0');
  const ssize_t length = readlinkat(folder, nameOf(name).constData(), target.data(), target.size());
  return length < 0 ? QString() : QDir::toNativeSeparators(QFile::decodeName(target.left(length)));
}

/// Opens the folder of that name within the folder `from`, made where it is missing when asked, never following a
/// link; -1 with why in `stopped`. A place that is a folder again when it is looked at was changing between a folder
/// and a link: it is tried again.
int openedStep(int from, const QString& step, OpenedFolder::Missing missing, WalkStopped& stopped) {
  const QByteArray name = nameOf(step);
  const auto openStep = [&] { return openat(from, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); };
  for (int attempt = 0; attempt < 3; ++attempt) {
    stopped.target.clear();
    stopped.link = false;
    int next = openStep();
    // Another writer may make it at the same moment.
    if (next < 0 && errno == ENOENT && missing == OpenedFolder::Missing::Make &&
        (mkdirat(from, name.constData(), 0777) == 0 || errno == EEXIST))
      next = openStep();
    if (next >= 0) return next;
    stopped.code = errno;
    if (stopped.code != ELOOP && stopped.code != ENOTDIR) return -1;
    stopped.target = linkTargetIn(from, step);
    stopped.link = true;
    if (!stopped.target.isEmpty()) return -1;
    struct stat status {};
    if (fstatat(from, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode) &&
        !S_ISLNK(status.st_mode)) {
      stopped.link = false;
      return -1;
    }
  }
  return -1;
}

}  // namespace

OpenedFolder OpenedFolder::walk(const QString& root, const QStringList& steps, Missing missing) {
  std::vector<int> way;
  const auto closeWay = [&] {
    for (const int handle : way) close(handle);
  };
  QStringList places{QDir::cleanPath(root)};
  const auto openRoot = [&] { return ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
  int first = openRoot();
  if (first < 0 && errno == ENOENT && missing == Missing::Make && QDir().mkpath(root)) first = openRoot();
  if (first < 0) throw WalkStopped{.place = places.last(), .code = errno};
  way.push_back(first);
  for (const QString& step : steps) {
    if (step == "..") {
      if (way.size() == 1) {
        closeWay();
        throw WalkStopped{.place = places.last(), .code = EXDEV};
      }
      close(way.back());
      way.pop_back();
      places.removeLast();
      continue;
    }
    const QString place = places.last() + '/' + step;
    WalkStopped stopped{.place = place};
    const int next = openedStep(way.back(), step, missing, stopped);
    if (next < 0) {
      closeWay();
      throw stopped;
    }
    way.push_back(next);
    places << place;
  }
  const int folder = way.back();
  way.pop_back();
  closeWay();
  OpenedFolder opened(places.last(), folder, true);
  opened.root_ = places.first();
  opened.steps_ = places.mid(1);
  for (QString& step : opened.steps_) step = step.mid(step.lastIndexOf('/') + 1);
  return opened;
}

OpenedFolder OpenedFolder::within(const QStringList& steps, Missing missing) const {
  if (handle_ < 0) {
    const QString path = steps.isEmpty() ? path_ : QDir::cleanPath(path_ + '/' + steps.join('/'));
    if (missing == Missing::Make) QDir().mkpath(path);
    if (!QFileInfo(path).isDir()) throw WalkStopped{.place = path, .code = ENOENT};
    return plain(path);
  }
  // Walked on from the root of this one's walk, its handle standing for the way to it.
  QStringList way = steps_;
  for (const QString& step : steps) {
    if (step != "..") {
      way << step;
    } else if (way.size() > steps_.size()) {
      way.removeLast();
    } else {
      throw WalkStopped{.place = path_, .code = EXDEV};
    }
  }
  OpenedFolder here(path_, fcntl(handle_, F_DUPFD_CLOEXEC, 0), true);
  if (here.handle_ < 0) throw WalkStopped{.place = path_, .code = errno};
  here.root_ = root_;
  here.steps_ = steps_;
  for (const QString& step : way.mid(steps_.size())) {
    WalkStopped stopped{.place = here.pathOf(step)};
    const int next = openedStep(here.handle_, step, missing, stopped);
    if (next < 0) throw stopped;
    close(here.handle_);
    here.handle_ = next;
    here.path_ = here.pathOf(step);
    here.steps_ << step;
  }
  return here;
}

int OpenedFolder::at() const { return handle_ < 0 ? AT_FDCWD : handle_; }

QByteArray OpenedFolder::entry(const QString& name) const {
  return QFile::encodeName(handle_ < 0 ? pathOf(name) : name);
}

int OpenedFolder::followed() const { return handle_ < 0 ? 0 : O_NOFOLLOW; }

OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)),
      walked_(other.walked_),
      root_(std::move(other.root_)),
      steps_(std::move(other.steps_)) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) close(handle_);
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, -1);
    walked_ = other.walked_;
    root_ = std::move(other.root_);
    steps_ = std::move(other.steps_);
  }
  return *this;
}

OpenedFolder::~OpenedFolder() {
  if (handle_ >= 0) close(handle_);
}

namespace {

/// The code of `OpenedFolder::open` that refuses what the status describes, where only a file of one name is taken.
int refusalOf(const struct stat& status, bool oneName) {
  if (S_ISFIFO(status.st_mode)) return OpenedFolder::isFifo;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return OpenedFolder::isDevice;
  if (S_ISSOCK(status.st_mode)) return OpenedFolder::isSocket;
  if (oneName && S_ISREG(status.st_mode) && status.st_nlink > 1) return OpenedFolder::hasSecondName;
  return 0;
}

}  // namespace

bool OpenedFolder::open(QFile& file, const QString& name, Open how, int& code) const {
  const int flags = how == Open::Read     ? O_RDONLY
                    : how == Open::Write  ? O_RDWR
                    : how == Open::Append ? O_WRONLY | O_APPEND | O_CREAT
                                          : O_WRONLY | O_CREAT | O_EXCL;
  // A FIFO would hold the open until another side opens it too.
  const int handle = openat(at(), entry(name).constData(), flags | followed() | O_NONBLOCK | O_CLOEXEC, 0666);
  // A FIFO that nobody reads, or a socket, refuses to be opened for writing at all.
  if (handle < 0) {
    code = errno;
    if (code == ENXIO && refusalOf(name) != 0) code = refusalOf(name);
    return false;
  }
  struct stat status {};
  code = fstat(handle, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  // Outside the installation a port or device is written to as it stands.
  if (code == 0 && (walked_ || how == Open::Read)) code = ::refusalOf(status, walked_);
  if (code == 0 && fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) code = errno;
  if (code != 0) {
    close(handle);
    return false;
  }
  // The system appends by itself; Qt would seek to the end, which a device cannot.
  const QIODevice::OpenMode mode = how == Open::Append ? QIODevice::WriteOnly | QIODevice::Unbuffered : modeOf(how);
  if (!file.open(handle, mode, QFileDevice::AutoCloseHandle)) {
    code = codeOf(file);
    close(handle);
    return false;
  }
  return true;
}

int OpenedFolder::refusalOf(const QString& name) const {
  struct stat status {};
  return fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? ::refusalOf(status, walked_) : 0;
}

bool OpenedFolder::rename(const QString& from, const QString& to, int& code) const {
  const bool done = renameat(at(), entry(from).constData(), at(), entry(to).constData()) == 0;
  if (!done) code = errno;
  return done;
}

bool OpenedFolder::remove(const QString& name) const { return unlinkat(at(), entry(name).constData(), 0) == 0; }

bool OpenedFolder::removeFolder(const QString& name) const {
  return unlinkat(at(), entry(name).constData(), AT_REMOVEDIR) == 0;
}

QString OpenedFolder::linkTarget(const QString& name) const {
  QByteArray target(4096, '\0');
  const ssize_t length = readlinkat(at(), entry(name).constData(), target.data(), target.size());
  return length < 0 ? QString() : QDir::toNativeSeparators(QFile::decodeName(target.left(length)));
}

bool OpenedFolder::isFolder(const QString& name) const {
  struct stat status {};
  return fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

bool OpenedFolder::isFile(const QString& name) const {
  struct stat status {};
  return fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

std::optional<QDateTime> OpenedFolder::changedAt(const QString& name) const {
  struct stat status {};
  if (fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000);
}

void OpenedFolder::giveRightsOf(const QString& name, QFile& file) const {
  struct stat status {};
  if (fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
    fchmod(file.handle(), status.st_mode & 07777);
}

QStringList OpenedFolder::entries(Kind kind, const QStringList& patterns) const {
  const int listed = handle_ >= 0 ? fcntl(handle_, F_DUPFD_CLOEXEC, 0)
                                  : ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listed < 0 ? nullptr : fdopendir(listed);
  if (!folder) {
    if (listed >= 0) close(listed);
    return {};
  }
  // The copy of the handle shares its place in the listing with the handle.
  rewinddir(folder);
  QStringList names;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const QString name = QFile::decodeName(entry->d_name);
    struct stat status {};
    // Outside the shop's folders a link leads where its owner has it lead.
    if (fstatat(dirfd(folder), entry->d_name, &status, handle_ >= 0 ? AT_SYMLINK_NOFOLLOW : 0) != 0) continue;
    const bool fits = kind == Kind::Files     ? S_ISREG(status.st_mode)
                      : kind == Kind::Folders ? S_ISDIR(status.st_mode)
                                              : !S_ISDIR(status.st_mode);
    if (!fits) continue;
    if (!patterns.isEmpty() && !QDir::match(patterns, name)) continue;
    names << name;
  }
  closedir(folder);
  names.sort(Qt::CaseInsensitive);
  return names;
}

bool OpenedFolder::isAtItsName() const {
  if (handle_ < 0) return true;
  try {
    const OpenedFolder again = walk(root_, steps_, Missing::Stop);
    struct stat held {
    }, found{};
    return fstat(handle_, &held) == 0 && fstat(again.handle_, &found) == 0 && held.st_dev == found.st_dev &&
           held.st_ino == found.st_ino;
  } catch (const WalkStopped&) {
    return false;
  }
}

quint64 OpenedFolder::fileNumberOf(const QString& name) const {
  struct stat status {};
  return fstatat(at(), entry(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? quint64(status.st_ino) : 0;
}

bool OpenedFolder::toDisk(QFile& file) { return file.flush() && fsync(file.handle()) == 0; }

QString OpenedFolder::heldPathOf(const QString& name) const {
  // The system's own link to the opened folder, which leads to it and nowhere else.
  if (handle_ >= 0) return QString("/proc/self/fd/%1/%2").arg(handle_).arg(name);
  return pathOf(name);
}

bool OpenedFolder::holdsByHandle() const { return handle_ >= 0; }
