#pragma once

#include <QString>
#include <vector>

#include "data/engine/sql.h"

/// Where the environment names a folder in `ZELTO_RECORD_STATEMENTS`, every process of a test program, its forked
/// workstations among them, writes into a file of its own there each statement that it sends, prepared or without
/// values, once for each set of values it is sent with (an insert of values once), and the test that sent it first.
/// Their plans are then read on a large shop (`recordedStatements`), after the walks that sent them.
struct RecordedStatement {
  Sql sql;
  bool onServer = false;
  /// The test case that sent it first, as "Suite.Case"; empty outside a test.
  QString test;
};

/// Records from now on what every connection of the process sends, as ZELTO_RECORD_STATEMENTS has it done from the
/// start: into a file of its own in `folder`. It goes on until the process ends.
void recordStatementsIn(const QString& folder);

/// The statements to that engine that every process recorded in the folders, each sending once.
std::vector<RecordedStatement> recordedStatements(const QStringList& folders, bool onServer);

/// The statement with its values as one key: two sendings with equal keys are planned alike.
QString sendingKey(const Sql& statement);

/// Whether a statement inserts values and selects no rows: its plan is the same for any values, so it is recorded
/// once in each process.
bool insertsValues(const QString& statement);
