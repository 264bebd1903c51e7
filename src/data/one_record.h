#pragma once

#include "data/session.h"

// One record where one belongs: an order's commission sheet, a room's hours. The table names the fields of which one
// record belongs to each value (`ONE_RECORD_PER`). A window that finds none makes a pending new one; whether it is
// still the first is decided where it is stored.

/// Inside a transaction: holds the key that the values of the table's `ONE_RECORD_PER` fields in `made` name, as every
/// maker of such a record holds it, until the transaction ends. A maker that looks for the record and then adds or
/// overwrites it itself takes this before it looks.
void holdRecordKey(const Transaction& transaction, const Record& made);
/// Inside the transaction that stores the cursor, opened on the session's database: for each of its pending new rows,
/// holds its key (`holdRecordKey`) and looks for a record of that key stored meanwhile. Where there is one, the new
/// row becomes a change of it: the fields set here are set there, and the other workstation's other fields stay. A
/// field that the other set to another value than this one is a ConflictError that names the stored record, and
/// nothing of the cursor changes; without one the cursor stands on the record joined. Where none is stored the new row
/// stays new, and the key stays held until the transaction ends, so that no other maker can store one meanwhile.
void joinStoredMeanwhile(const Session& session, const Transaction& transaction, const AnyCursor& cursor);
/// Stores the cursor's pending changes in one transaction of their own, its new rows joined as `joinStoredMeanwhile`
/// says.
void storeJoiningMeanwhile(Session& session, const AnyCursor& cursor);

/// The values of a table's `ONE_RECORD_PER` fields that two or more records share, each with the number of its first
/// record and how many there are: what an older shop holds from before every maker decided where it stored.
struct SharedRecordKey {
  QStringList values;
  qint64 firstRecno = 0;
  qint64 records = 0;
};
std::vector<SharedRecordKey> sharedRecordKeys(const Session& session, const TablePtr& table);
