/*
 * Records lens batches and builds their short display form. The two meet at the plus sign:
 * shownBatch writes it, and setloteintrag refuses a lot containing it, so a displayed text handed
 * back adds no row.
 */
#include "data/procedures/batches.h"

#include "core/clock.h"

QString batchSide(Side side) { return side == Side::Right ? "RE" : "LI"; }

bool setloteintrag(Session& session, Row<Lotnummern> batch) {
  const QString lot = batch[Lotnummern::lot].trimmed();
  if (lot.isEmpty() || lot.contains('+')) return false;
  batch.set(Lotnummern::lot, lot).set(Lotnummern::kundename, batch[Lotnummern::kundename].trimmed());
  if (!batch[Lotnummern::eintragdat].isValid()) batch.set(Lotnummern::eintragdat, today());

  Condition same = Lotnummern::lot == lot && Lotnummern::lf_nr == batch[Lotnummern::lf_nr];
  // Sales without order share the number 0; their receipt tells them apart.
  if (batch[Lotnummern::lf_nr] == 0) {
    same &= Lotnummern::kd_nr == batch[Lotnummern::kd_nr] && Lotnummern::clbez == batch[Lotnummern::clbez];
  }
  Transaction transaction{session};
  // A batch is noted once, also from two workstations at once.
  transaction.lock(topicOf<Lotnummern>(), QString("%1/%2").arg(batch[Lotnummern::lf_nr]).arg(lot.toUpper()));
  // This check has to follow the lock: before it, two sessions could both find nothing and both
  // insert. Returning here skips the commit.
  if (session.rows<Lotnummern>(same).exists()) return false;
  session.insert(batch);
  transaction.commit();
  return true;
}

QString shownBatch(const Session& session, qint64 lf_nr, Side side) {
  const auto batches =
      session.rows<Lotnummern>(Lotnummern::lf_nr == lf_nr && Lotnummern::seite == batchSide(side)).all();
  // The number includes the batch shown, so a single batch C3 reads "C3 +1".
  return batches.empty() ? QString() : QString("%1 +%2").arg(batches.back()[Lotnummern::lot]).arg(batches.size());
}
