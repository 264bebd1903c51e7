#pragma once

#include "data/cursor.h"
#include "data/tables/hearing/anpasd.h"
#include "data/tables/orders/hgauftr.h"

// The acoustician's fitting report of a hearing-aid order: what it takes over from the order, and the gains of the
// free-field measurement. The changes stay pending on the report's cursor.

namespace hearing {

/// Makes the order's report current, adding it when there is none yet.
void findOrAddReport(const Cursor<Anpasd>& reports, qint64 lf_nr);

/// The gain of a score: aided minus unaided, as a whole number; nothing unless both are given.
std::optional<QString> scoreGain(const QString& aided, const QString& unaided);

/// Takes over kinds, devices and ear moulds of the order, works out the gains, and dates the report in the town.
void fillFittingReport(const Cursor<Anpasd>& report, const Record& order, const QString& town, QDate day);
/// Empties what the fill takes over, and the scores without noise.
void emptyFittingReport(const Cursor<Anpasd>& report);

}  // namespace hearing
