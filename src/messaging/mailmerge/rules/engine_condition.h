#pragma once

#include "data/expression.h"
#include "data/field.h"
#include "data/table.h"

namespace messaging {

/// The part of a filter's expression that the engine can test on the rows of one table, named `alias` in it: the
/// comparisons of a field with a value, joined as the expression joins them. Every row that meets the expression meets
/// it too, so the engine sifts the rows and the expression, evaluated on what is left, decides. What it cannot say
/// (a calculation, a field of another table) is left out; with nothing left it lets every row through.
Condition engineCondition(const Expression& expression, const QString& alias, const TableDef& table);

}  // namespace messaging
