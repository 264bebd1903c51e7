#pragma once

#include <QStringList>

#include "data/engine/connection.h"

/// What the engine makes of one statement, as it tells it: its plan, and for a read the rows it returned and the work
/// it did for them.
struct StatementPlan {
  /// The plan's lines, as the engine writes them.
  QString plan;
  /// The tables that it walks whole, and their indexes walked whole.
  QStringList walked;
  /// For a read: the rows that it returns. A change leaves -1.
  qint64 returned = -1;
  /// For a change that could be run once more and given up: the rows that it changed; -1 for one that could not.
  qint64 changed = -1;
  /// On the container the steps of its program, of which a row visited takes a few; on the server the rows that its
  /// scans fetched, those that a filter threw away included. -1 for a change that could not be run.
  qint64 work = -1;
  /// The columns of each row returned.
  int columns = 0;
  /// For a count: the rows that it counted, which it visits as a read visits the rows it returns; for a sum of one
  /// table's column, the rows that it summed. -1 for another statement.
  qint64 counted = -1;
};

/// Asks the engine for the plan of `statement` with its values and runs it once more to count: a read as it is, a
/// change within a transaction that is given up.
StatementPlan planOf(Connection& connection, const Sql& statement);

/// Whether the statement only reads.
bool onlyReads(const QString& statement);

/// Whether a statement visits far more rows than it returns, counts or changes. On the container a row returned takes a
/// step for each of its columns, twice where it is sorted, and a row visited and left a few: so three thousand steps
/// more than thirty and twice its columns for each row returned. On the server five hundred rows more than twenty for
/// each, since it rightly walks a table for a tenth of its rows. A read of the same few rows on every shop stays well
/// below, a walk over thousands of rows well above. A count is held to the rows it counted: by an index it visits those
/// and no more.
bool visitsFarMore(const StatementPlan& plan, bool onServer);
