#pragma once

#include <QByteArray>
#include <QString>

class Database;

// Files that go with what a transaction stores, such as a billing file for the invoice it numbers. Such a file appears
// under its own name only once the transaction is committed, so a run that fails or is killed before leaves no file
// for rows that do not exist.

/// Writes the file whole under its pending name beside it, which gives way to the file's own name, replacing an older
/// file, once the database's open transaction is committed, and is removed when that is rolled back. Without a
/// transaction the file takes its name at once. A failure throws Error. Pending files in the folder that no living
/// transaction holds, left by a run that was killed or whose line to the database broke, are settled first: one
/// whose transaction was committed takes its own name (and the data log says so), the others are removed.
void writeFileOnCommit(Database& database, const QString& path, const QByteArray& content);
/// The name under which a file waits for its commit: "~" before and ".tmp" behind its own, so that no program that
/// looks for the file's kind takes it.
QString pendingFilePath(const QString& path);
