#pragma once

#include <exception>

#include "data/engine/commit_doubt.h"
#include "data/errors.h"

// What the user reads of a database's failure and of a commit's outcome, worded here alone from the facts that the
// engine hands over, so that no two sentences about one action say otherwise.

/// A failure of a statement or a connection, told as ending the action that it belongs to.
QString wordedFailure(const DataFacts& facts);
/// The same for a step that follows a stored action (a printout, a hand-over, a mark in the outbox): it says what
/// failed, and never that nothing was stored or that the action be entered again, since the action is stored. A
/// failure that did not come from the engine is told as it stands.
QString stepFailureText(const std::exception& error);
/// Which rows keep a unique key from being laid.
QString wordedKeyConflict(const KeyConflict& conflict);
/// A database on a server, as the messages name it.
QString serverPlace(const QString& database, const QString& host, int port);

/// Long work of the engine that a progress window shows.
enum class DataWork {
  /// Laying the search index of a table.
  TextIndex,
  /// Filling the columns that the new version of the program derives from a table's fields.
  DerivedColumns,
};
QString workText(DataWork work, const QString& table);

/// What the user reads of a COMMIT of `action` at `place` that ended so; `why` is the engine's account of a failure,
/// where it gave one.
QString commitText(CommitEnd end, const QString& place, const QString& action, const std::optional<DataFacts>& why);
/// What the user reads of a COMMIT left in doubt; `unkept`, where the doubt could not be kept for the next runs, is
/// why no file took it, empty where none was given.
QString doubtText(const CommitDoubt& doubt, const QString& place, const std::optional<QString>& unkept);
/// What became of a doubt, once `stored` is known; while it is not, that it is still in doubt.
QString outcomeText(const CommitDoubt& doubt, const QString& place, std::optional<bool> stored);
