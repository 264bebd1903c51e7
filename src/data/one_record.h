#pragma once

#include "data/session.h"

// One record where one belongs: an order's commission sheet, a room's hours. A window that finds none makes a
// pending new one; whether it is still the first is decided where it is stored.

/// Inside a transaction: holds the key that the values of `key` in `made` name, as every maker of such a record holds
/// it, until the transaction ends. A maker that looks for the record and then adds or overwrites it itself takes this
/// before it looks.
void holdRecordKey(const Transaction& transaction, const Record& made, const std::vector<FieldInfo>& key);

/// Inside the transaction that stores the cursor, opened on the session's database: for each of its pending new rows,
/// holds the key that the values of `key` name (under the topic of the table and the key's first field, which every
/// maker of such a record takes) and looks for a record of that key stored meanwhile. Where there is one, the new row
/// becomes a change of it: the fields set here are set there, and the other workstation's other fields stay. A field
/// that the other set to another value than this one is a ConflictError that names the stored record, and nothing of
/// the cursor changes; without one the cursor stands on the record joined. Where none is stored the new row stays new,
/// and the key stays held until the transaction ends, so that no other maker can store one meanwhile.
void joinStoredMeanwhile(const Session& session, const Transaction& transaction, const AnyCursor& cursor,
                         const std::vector<FieldInfo>& key);
/// Stores the cursor's pending changes in one transaction of their own, its new rows joined as `joinStoredMeanwhile`
/// says.
void storeJoiningMeanwhile(Session& session, const AnyCursor& cursor, const std::vector<FieldInfo>& key);
