#pragma once

#include <QString>
#include <vector>

#include "data/engine/sql.h"

/// Where the environment names a folder in `ZELTO_RECORD_STATEMENTS`, every process of a test program, its forked
/// workstations among them, writes into a file of its own there each prepared statement that it sends, once for each
/// set of values it is sent with (an insert of values once), and the test that sent it first. Their plans are then read
/// on a large shop (`recordedStatements`), after the walks that sent them.
struct RecordedStatement {
  Sql sql;
  bool onServer = false;
  /// The test case that sent it first, as "Suite.Case"; empty outside a test.
  QString test;
};

/// The statements recorded in `folder` by every process, each sending once.
std::vector<RecordedStatement> recordedStatements(const QString& folder);

/// The statement with its values as one key: two sendings with equal keys are planned alike.
QString sendingKey(const Sql& statement);

/// Whether a statement inserts values and selects no rows: its plan is the same for any values, so it is recorded
/// once in each process.
bool insertsValues(const QString& statement);
