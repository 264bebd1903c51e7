#pragma once

#include "core/error.h"

/// The database cannot be reached, read or written.
/// Ends the message of a failure that stored nothing, so that the action may be entered again.
inline constexpr char tryAgain[] = "Bitte versuchen Sie es erneut.";

class DataError : public Error {
 public:
  explicit DataError(const QString& message, QString detail = {}) : Error(message), detail_(std::move(detail)) {}
  /// What the engine said, in its own words, for the error log.
  const QString& detail() const { return detail_; }

 private:
  QString detail_;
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
