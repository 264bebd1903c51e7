#pragma once

#include "data/cursor.h"

/// Marks a row with the ChangeStamp fields as changed now; "N" marks it as new, "D" as deleted.
std::vector<Assignment> changeStamp(const QString& transstat = "A");
/// Each of the fields with its empty value.
std::vector<Assignment> emptied(const std::vector<FieldInfo>& fields);
