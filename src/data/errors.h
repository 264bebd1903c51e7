#pragma once

#include <QStringList>
#include <optional>

#include "core/error.h"

/// What went wrong in a database, as its engine knows it. The engine hands over these facts; what the user reads of
/// them is worded in one place (`data/database_words.cpp`). The names that a kind concerns are listed with it.
enum class DataFailure {
  /// One that the program has no words for: the engine's own are told.
  Unknown,
  /// Another workstation holds what the statement needs.
  Busy,
  /// The container's disk is full, or its file write-protected; the server's the same, or its user lacks the right.
  DiskFull,
  ReadOnly,
  ServerDiskFull,
  ServerReadOnly,
  Damaged,
  /// The container's file cannot be reached.
  NoAccess,
  /// The server gave up the transaction for a change of the same rows elsewhere at the same time.
  Conflict,
  /// The line to the server broke, outside a transaction or within one, which stored nothing then.
  LineBroken,
  LineBrokenMidAction,
  CannotOpen,
  NotFound,
  /// The server cannot be reached, for the `LoginRefusal`; names: host, port, user, driver, root certificate.
  Unreachable,
  /// For the data log: a cause of `Unreachable` that the program does not know, in the engine's words.
  LoginFailed,
  NoBusinessData,
  TrigramsMissing,
  TrigramsNotMade,
  /// names: the setting's value.
  OptionCharacter,
  /// names: the server's host, the root certificate's file (empty where none is named).
  RootCertificateMissing,
  /// names: the table, the field.
  NoSuchField,
  /// names: the table.
  NoSuchTable,
  /// A row that would give a number a second time, which a unique key refuses; names: the table, its fields.
  Duplicate,
  /// names: the table.
  NoRecordSelected,
  /// names: the name.
  NotATableName,
  /// names: the table, the field.
  CounterExhausted,
  /// names: the field.
  NotSearchableAsText,
  /// names: the field.
  NotChangedInOneStep,
  AnsweringWriteOutsideTransaction,
  LockOutsideTransaction,
  HeldReadOutsideTransaction,
  /// A table of orders stored under the shop's own name; names: the declared table, the stored name, the table that
  /// holds the orders instead.
  RenamedTableMissing,
  /// The same where zeltoinit.ini names none.
  UnrenamedTableMissing,
  /// names: the declared table.
  RenamedTableNotOfOrders,
  /// names: the declared table, the program's table of that name.
  RenamedTableIsTheProgramsTable,
  /// names: the declared table, the stored table of that name.
  RenamedTableIsAnotherTable,
};

/// Why the server could not be reached, as its driver said it.
enum class LoginRefusal {
  NoOdbcDriver,
  NoTls,
  UnverifiedCertificate,
  /// The root vouches for the server's certificate but for its time; names end with the time in ISO form (when it
  /// expired, or from when it holds) and "expired" or "early".
  OutOfTimeCertificate,
  NoChannelBinding,
  PasswordRefused,
  NoPassword,
  NoSuchUser,
  NoSuchDatabase,
  NotAdmitted,
  PortClosed,
  UnknownHost,
  NoAnswer,
  NoMoreLines,
  StartingOrStopping,
  /// A cause that the program does not know; it goes to the data log.
  Unknown,
};

/// The facts of a failure of a database.
struct DataFacts {
  DataFailure failure = DataFailure::Unknown;
  /// The database, as the messages name it; empty where none is concerned.
  QString place = {};
  QStringList names = {};
  /// The engine's own words, for the error log.
  QString said = {};
  /// Of `Unreachable`.
  LoginRefusal refusal = LoginRefusal::Unknown;
};

/// Rows of an older shop that break a unique key, which is therefore not laid.
struct KeyConflict {
  QString table;
  QStringList fields;
  /// The record numbers of the rows that share their values with another, the first of them.
  QList<qint64> recnos;
};

/// The database cannot be reached, read or written.
class DataError : public Error {
 public:
  explicit DataError(const QString& message, QString detail = {}) : Error(message), detail_(std::move(detail)) {}
  /// Worded for the user in the one place that words the database's failures (`data/database_words.h`).
  explicit DataError(DataFacts facts);
  /// Worded there otherwise, as the outcome of a commit.
  DataError(const QString& message, DataFacts facts);
  /// What the engine said, in its own words, for the error log.
  const QString& detail() const { return detail_; }
  /// What the engine knew of it, where it came from the engine.
  const std::optional<DataFacts>& facts() const { return facts_; }

 private:
  QString detail_;
  std::optional<DataFacts> facts_;
};

/// The answer to a COMMIT was lost or given up and the engine could not be asked since: what the transaction stored may
/// be stored or not, and `Database::wasStored` tells which once that is known.
class OutcomeUnknown : public DataError {
 public:
  OutcomeUnknown(const QString& message, QString action) : DataError(message), action_(std::move(action)) {}
  /// What the transaction stored, as it was named ("Bon 000123"); empty where nothing named it.
  const QString& action() const { return action_; }

 private:
  QString action_;
};

/// Another session has changed or deleted what is to be saved. The own changes stay pending.
class ConflictError : public Refusal {
 public:
  explicit ConflictError(const QString& message, QString table = {}, qint64 recno = 0, QStringList fields = {})
      : Refusal(message), table_(std::move(table)), recno_(recno), fields_(std::move(fields)) {}

  /// The table and row of the record, for a window that tells the user in its own words.
  const QString& table() const { return table_; }
  qint64 recno() const { return recno_; }
  /// The fields that the other session changed; the message does not name them, since the user knows them by the
  /// captions that a window gives them.
  const QStringList& fields() const { return fields_; }

 private:
  QString table_;
  qint64 recno_;
  QStringList fields_;
};

/// Neither engine holds a zero character in a text, since the server cannot: a text with one, which can only come
/// from a pasted copy or a file, is refused alike on both wherever it is typed, set, stored or searched for.
inline void refuseZeroCharacter(QStringView text) {
  if (text.contains(QChar(0)))
    throw Refusal(
        "Der Text enthält ein unsichtbares Nullzeichen, etwa aus einer eingefügten Kopie, und kann weder "
        "gespeichert noch gesucht werden. Bitte geben Sie ihn neu ein.");
}
