#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/error.h"
#include "core/folder.h"
#include "data/committed_files/copy_mark.h"
#include "data/outbox/step_result.h"

class Connection;
class Database;
class FileLock;
class QFile;

// Files that go with what a transaction stores, such as a billing file for the invoice it numbers: what follows the
// commit without a claim, since the commit itself does it, by giving the file its own name. Such a file appears under
// its own name only once the transaction is committed, so a run that fails or is killed before leaves no file for rows
// that do not exist; one whose rename a kill cut off is done by the next settling of its folder. Each file is named by
// the folder that holds it, as its caller holds that (core/shop_folders.h, or the chosen file that a setting names),
// and its name there; everything here is done in that very folder.

/// How a file that waited for its name after a commit, and has it only now, and a new file of that name become one
/// file for their receiver: the content of both.
using JoinWaiting = std::function<QByteArray(const QByteArray& waiting, const QByteArray& content)>;
/// What a new file does with one of its name that lies in its folder.
struct LyingFile {
  /// Makes one file of a waiting one and the new one; without it, one that waits refuses the new one.
  JoinWaiting join = {};
  /// Whether the one that lies there still waits for its receiver, which takes its files from the folder, by its
  /// content; one that was named only now after a commit always waits.
  std::function<bool(const QByteArray& lying)> waits = {};
  /// Makes the new file from the one that lies there (empty where there is none), in place of the content given: a
  /// settings file of which only some keys change. It is made when the file is written and again at the commit from
  /// the one that lies there then, so that what another program changed in it meanwhile stays.
  std::function<QByteArray(const QByteArray& lying)> update = {};
};
/// A file whose transaction was committed and which waited under its pending name, as the settling of its folder left
/// it: its rename `Done` now, so that no receiver has seen it yet, or `Refused`, where it cannot take its name and
/// waits on for the next try, with why for the user ("An ihrer Stelle steht ein Ordner.").
struct CommittedFile {
  Folder folder;
  QString name;
  StepResult named;

  /// Its path, for messages.
  QString path() const { return folder.pathOf(name); }
};
/// Refuses a new file while one that its receiver has not had meets it: a file whose transaction was committed but
/// which waited under its pending name, and has been given its own only now, or one that cannot take its name in the
/// new file's folder. It names the file.
class FileWaits : public Error {
 public:
  FileWaits(const Folder& folder, const QString& name);
  /// For one whose rename was refused.
  explicit FileWaits(const CommittedFile& file);

 protected:
  struct Told {
    QString message;
  };
  explicit FileWaits(const Told& told) : Error(told.message) {}
};
/// Refuses a new file while one of its name lies in its folder that its receiver has not taken yet.
class FileNotTaken : public FileWaits {
 public:
  FileNotTaken(const Folder& folder, const QString& name);
  /// The path of the file that lies there, for messages.
  const QString& path() const { return path_; }

 private:
  QString path_;
};

/// The lock of a folder that the program shares with another program, where it keeps a counter or a table of that
/// program (WinGlobe's order number and order table): every writer takes it before it reads what it changes, and
/// holds it until the files that it writes on commit have their names, so that of two workstations the second reads
/// what the first wrote. It is taken before the transaction that stores with the files, as a lock topic is taken
/// before rows; one taken within a transaction is held until that transaction ends. It waits a while for another
/// writer, then throws Error, naming the folder and, where it is known, the computer that writes there.
class FolderLock {
 public:
  FolderLock(Database& database, const Folder& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  Connection& connection_;
  std::shared_ptr<FileLock> lock_;
};

/// Writes the file of that name whole into the folder under its pending name beside it, which gives way to the file's
/// own name, replacing an older file, once the database's open transaction is committed, and is removed when that is
/// rolled back. Without a transaction the file takes its name at once. A failure throws Error. Pending files in the
/// folder that no living transaction holds, left by a run that was killed or whose line to the database broke, are
/// settled first: one whose transaction was committed takes its own name (and the data log says so), the others are
/// removed. Where one of them has this file's name, `join` makes one file of both; without it the write throws
/// FileWaits, as it does where one of them cannot take its name.
void writeFileOnCommit(Database& database, const Folder& folder, const QString& name, QByteArray content,
                       const JoinWaiting& join = {});
/// The same, where a file of this name that lies in the folder may still wait for its receiver, or is to be updated:
/// one that waits is joined as `lying` says, else the write throws FileNotTaken, or FileWaits for one named only now.
/// The lock of the new file is held first, so that of two writers the second sees the file of the first.
void writeFileOnCommit(Database& database, const Folder& folder, const QString& name, QByteArray content,
                       const LyingFile& lying);
/// Removes the files of the folder of that name in `above` (which may name folders on the way, as any name in a folder
/// may: "jobs\\<job>"), and then that folder where it is empty, once the database's open transaction is committed;
/// nothing where it is rolled back. Without a transaction they go at once. What cannot be removed stays.
void removeFilesOnCommit(Database& database, const Folder& above, const QString& folder, const QStringList& names);
/// Copies what is left of the opened source, at most `bound` bytes and one more (`copyContentInto`), into a new file of
/// that name in the folder, of the open transaction that owes a job whose own folder it lies in (a mail's copy of its
/// attachment): it waits under its pending name and takes its own once the transaction is committed, and a rollback
/// removes it. Nothing is recorded beside it: its job is the mark of its commit, which the next opening reads
/// (`settleJobFolders`). The copy is not waited for on its way to the disk; its job stores the mark answered, and
/// whoever uses the copy asks `isCutShort` first. Answers the copy's mark; one that grew past the bound (a size larger
/// than it, no sample) is not kept, for the caller to refuse. A failure throws Error.
CopyMark copyFileOnCommit(Database& database, const Folder& folder, const QString& name, QFile& source, qint64 bound);
/// Whether the copy of that name in the folder is not as its mark says: shorter or longer, or a piece of it other than
/// it was written, as a power cut soon after its commit leaves it. False where its mark has no sample (a copy of an
/// earlier version) or nothing opens there, which its reader tells in its own words.
bool isCutShort(const Folder& folder, const QString& name, const CopyMark& mark);
/// Settles the folders of the jobs in `jobs` that no living transaction writes into, as `lives` says of each by
/// its name: a job's that lives keeps its copies, each given the name that a kill after the commit left it without; one
/// whose job is gone (settled, or never committed) is removed with what it holds; one that is no job's (`lives` answers
/// none) is left. For the opening of the shop; what fails the data log says.
void settleJobFolders(const Folder& jobs, const std::function<std::optional<bool>(const QString& name)>& lives);
/// Removes the folder of that name in `above` (which may name folders on the way) where it is empty once the
/// database's open transaction is rolled back, after the files written on commit into it are gone again: a folder made
/// for them.
void removeFolderOnRollback(Database& database, const Folder& above, const QString& folder);
/// Settles the pending files in the folder that no living transaction holds, as a write into it does, and answers what
/// became of those that were committed, for their receivers to be told or started. One that cannot take its name
/// keeps none of the others from theirs.
std::vector<CommittedFile> finishCommittedFiles(Database& database, const Folder& folder);
/// The name under which a file of that name waits in its folder for its commit: "~" before and ".tmp" behind its own,
/// so that no program that looks for the file's kind takes it.
QString pendingNameOf(const QString& name);
