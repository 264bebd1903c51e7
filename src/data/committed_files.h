#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/error.h"

class Database;

// Files that go with what a transaction stores, such as a billing file for the invoice it numbers. Such a file appears
// under its own name only once the transaction is committed, so a run that fails or is killed before leaves no file
// for rows that do not exist.

/// How a file that waited for its name after a commit, and has it only now, and a new file of that name become one
/// file for their receiver: the content of both.
using JoinWaiting = std::function<QByteArray(const QByteArray& waiting, const QByteArray& content)>;
/// Refuses a new file that would replace one that its receiver has not had: a file whose transaction was committed but
/// which waited under its pending name, and has been given its own only now. It names the file.
class FileWaits : public Error {
 public:
  explicit FileWaits(const QString& path);
};

/// Writes the file whole under its pending name beside it, which gives way to the file's own name, replacing an older
/// file, once the database's open transaction is committed, and is removed when that is rolled back. Without a
/// transaction the file takes its name at once. A failure throws Error. Pending files in the folder that no living
/// transaction holds, left by a run that was killed or whose line to the database broke, are settled first: one
/// whose transaction was committed takes its own name (and the data log says so), the others are removed. Where one
/// of them has this file's name, `join` makes one file of both; without it the write throws FileWaits.
void writeFileOnCommit(Database& database, const QString& path, QByteArray content, const JoinWaiting& join = {});
/// Settles the pending files in the folder that no living transaction holds, as a write into it does, and answers those
/// that were committed and now have their names: no receiver has seen them yet. A missing folder has none.
QStringList finishCommittedFiles(Database& database, const QString& folder);
/// The name under which a file waits for its commit: "~" before and ".tmp" behind its own, so that no program that
/// looks for the file's kind takes it.
QString pendingFilePath(const QString& path);
