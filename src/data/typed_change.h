#pragma once

#include <functional>

#include "data/errors.h"
#include "data/session.h"

// Storing what a user typed over what a window showed. Every such store holds the row, compares it field by field
// with what was shown by one rule, and refuses with one ConflictError; the policy says what was typed and how
// strictly the row must still hold what was shown.

/// Whether another workstation's value `now` stands against `mine`, typed over `shown`: where it changed the field
/// meanwhile, and for a derived value only to another value than this one.
bool isContested(const Value& now, const Value& shown, const Value& mine, Compare compare);

/// The layer's own refusals. A row that is gone names no row, so that a window abandons it rather than show it.
ConflictError goneMeanwhile();
ConflictError changedMeanwhile(const TableDef& table, qint64 recno, const QStringList& fields);

/// The one rewording of a conflict: one about a row that another workstation changed meanwhile, told in the caller's
/// words (which say what to do now) and naming the same row; none keeps the layer's text. One about a row that is gone
/// stays as it is. Both a typed change's `refusal` and `tellingConflict` word theirs through it.
ConflictError reworded(const ConflictError& conflict, const QString& told);

/// Runs a save, and words a ConflictError that it throws with `reworded`.
void tellingConflict(const std::function<void()>& store, const QString& told);

/// What a user typed over a row that a window showed.
struct TypedChange {
  /// The fields as typed. One typed as it was shown is no change: it keeps what is stored now.
  std::vector<Assignment> values = {};
  /// How what is stored now is held against what was shown.
  Compare compare = Compare::Typed;
  /// The caller's own rule for a field that another workstation changed meanwhile, where what it stored stands and is
  /// no conflict (the closing stored first), given the row as it is stored now; none refuses every one.
  std::function<bool(const Record& stored, const FieldInfo& field)> keepsStored = {};
  /// What the user is told, from the row as it is stored now and the first field contested; none: the layer's text.
  std::function<QString(const Record& stored, const FieldInfo& contested)> refusal = {};
  /// What the user is told where the row is gone; none: the layer's text.
  QString gone = {};
};

/// Holds the row that `shown` was read from and takes the typed values into it as it is stored now. Where another
/// workstation has changed a typed field meanwhile, nothing is taken and it throws a ConflictError that names the
/// row; where the row is gone, one that names none. Answers the row held and changed, which the caller may change
/// further and then writes with `Session::update`.
Record holdTyped(const Session& session, const Record& shown, const TypedChange& change);

/// The fields that the row has changed, as typed values: what a window's row carries.
std::vector<Assignment> typedValues(const Record& row);
