#pragma once

#include "data/session.h"

namespace money {

enum class CsvAmounts { Gross, Net };

/// The entries of a period as booking lines for BMD NTCS, under their header; empty without entries. Branch 0 stands
/// for all. Receipts are negative.
QString cashBookCsv(const Session& session, Period period, qint64 branch, CsvAmounts amounts);
/// "kabuch_to_csv_15012026143005.csv", for this moment.
QString cashBookCsvName();

}  // namespace money
