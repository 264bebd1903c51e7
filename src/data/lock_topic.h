#pragma once

#include "data/table.h"

/// What `Transaction::lock` holds a key of: a table or a field of a table, by the names that its declaration gives,
/// or one of the few `LockTopics` that name no table. The server hashes the topic's text, so a text once used never
/// changes: workstations of an older and a newer version must still exclude each other.
class LockTopic {
 public:
  explicit LockTopic(const TableDef& table) : text_(table.name.toLower()) {}
  LockTopic(const TableDef& table, const FieldInfo& field) : text_((table.name + '.' + field.name).toLower()) {}
  /// A field whose own name says what it locks.
  explicit LockTopic(const FieldInfo& field) : text_(QString(field.name).toLower()) {}

  const QString& text() const { return text_; }

 private:
  friend struct LockTopics;
  explicit LockTopic(const char* text) : text_(text) {}

  QString text_;
};

/// The topic of a table: `transaction.lock(topicOf<Zeiterfass>(), code)`.
template <class T>
LockTopic topicOf() {
  return LockTopic{*tableOf<T>()};
}

/// The topic of a field of a table (not of a group of fields): `topicOf(Bonstati::kassa_nr)` is "bonstati.kassa_nr".
template <class Owner, class V>
  requires requires(Owner table) { table.declared_name; }
LockTopic topicOf(const Field<Owner, V>& field) {
  return LockTopic{*tableOf<Owner>(), field};
}

/// The topics that name no table.
struct LockTopics {
  /// A customer's photo among his linked files.
  static inline const LockTopic customerPhoto{"file"};
  /// The long texts of an insurer's claim.
  static inline const LockTopic claimTexts{"kaabmemo"};
  /// The rows of the insurer kinds.
  static inline const LockTopic insurerKinds{"kassensort"};
  /// A customer handed over to the hearing platform.
  static inline const LockTopic platformClient{"zizo"};
};
