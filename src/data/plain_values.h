#pragma once

#include "data/value.h"
#include "formats/plain_value.h"

// Between the values of tables and those of files.

/// The value converted to a type; bytes become a text.
PlainValue toPlain(const Value& value, FieldType type);
Value fromPlain(const PlainValue& value);
