#pragma once

#include "data/cursor.h"

/// Marks a row with the ChangeStamp fields as changed now; "N" marks it as new, "D" as deleted.
std::vector<Assignment> changeStamp(const QString& transstat = "A");
/// Each of the fields with its empty value.
std::vector<Assignment> emptied(const std::vector<FieldInfo>& fields);
/// Sets fields of the cursor's current, already stored record and stores just these, without comparing them with the
/// stored row: for values that a step takes from rows it holds (a stock piece's data into its order), never for a
/// value typed over one shown. Its other changes stay pending.
void storeNow(const AnyCursor& cursor, const std::vector<Assignment>& assignments);
