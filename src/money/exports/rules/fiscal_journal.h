#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

/// The names of the 22 columns in which a fiscal journal shows a receipt line, and a line's values for them. `b_mwst`
/// is the VAT of the unit price.
QStringList journalColumns();
std::vector<Value> journalValues(const Row<Bonstati>& line);
/// One comma-separated line: texts in quotes, amounts with a point, logicals as T and F.
QString journalLine(const std::vector<Value>& values);

/// Writes all receipt lines of the period, whatever their branch, with their customers and accounts. Answers the file.
QString exportfiskaljournal(const Session& session, const Fibu& job);

}  // namespace money
