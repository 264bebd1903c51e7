/*
 * Matches supplier and maker names as typed with the short names of known firms, and looks up from
 * whom a spectacle lens was ordered.
 */
#include "data/procedures/lens_suppliers.h"

#include "core/text.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/firmen.h"

namespace {

/// The longest beginning of the name that a firm's short name shares; empty when none is long enough.
QString knownBeginning(const Session& session, const QString& name, int shortest) {
  const Condition sellsLenses = Firmen::clager == true || Firmen::clartik == true;
  // Drops one character per round and trims, with one query each time: "Linsen AG" with a minimum
  // of 3 is tried as "Linsen AG", "Linsen A", "Linsen" and so on down to "Lin".
  for (QString candidate = name.trimmed(); candidate.size() >= shortest; candidate = candidate.chopped(1).trimmed()) {
    if (session.rows<Firmen>(sellsLenses && Firmen::kurzname.beginsWith(candidate)).exists()) return candidate;
  }
  return {};
}

}  // namespace

bool checkcllieferant(const Session& session, Record& row, const FieldOf<QString>& supplier,
                      const FieldOf<QString>& maker) {
  if (const QString name = knownBeginning(session, row[supplier], 3); !name.isEmpty()) {
    row.setValue(supplier, name);
    if (isBlank(row[maker])) row.setValue(maker, name);
    return true;
  }
  // The maker needs five matching characters, not three. The supplier stays as entered.
  if (const QString name = knownBeginning(session, row[maker], 5); !name.isEmpty()) row.setValue(maker, name);
  return false;
}

QString orderedLensSupplier(const Session& session, qint64 lf_nr, PositionType position) {
  for (const Pair pair : bothPairs) {
    for (const Side side : bothSides) {
      // With `lf_nr` 0 no position passes, so the answer is empty without a query.
      if (lensFields(pair, side).position != position || lf_nr == 0) continue;
      const auto ordered = session.find<Bestell>(Bestell::lf_nr == lf_nr && Bestell::brille == int(pair));
      return ordered ? (*ordered)[side == Side::Right ? Bestell::rlieferant : Bestell::llieferant].trimmed()
                     : QString();
    }
  }
  return {};
}
