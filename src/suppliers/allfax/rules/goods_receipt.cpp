/*
 * Reads and writes the status text an order carries in the active-order list, and picks the
 * matching entry of the shop's status texts.
 */
#include "suppliers/allfax/rules/goods_receipt.h"

#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"

namespace suppliers {

QStringList orderStatuses(const Session& session) {
  QStringList statuses;
  for (const Row<Popdat>& row : session.rows<Popdat>(Popdat::akstatus != "").all()) {
    statuses << row[Popdat::akstatus];
  }
  return statuses;
}

int preselectedStatus(const QStringList& statuses, const QString& current) {
  if (statuses.isEmpty()) return 0;
  // Counts down so that the last of equal texts wins; entry is 1-based, which leaves 0 free for
  // the empty list.
  for (qsizetype entry = statuses.size(); entry > 0; --entry) {
    if (statuses[entry - 1].trimmed() == current.trimmed()) return int(entry);
  }
  return 1;
}

QString orderStatus(const Session& session, qint64 lf_nr) {
  const auto row = session.find<Aktiv>(Aktiv::lf_nr == lf_nr);
  return row ? (*row)[Aktiv::akstatus1] : QString();
}

void setOrderStatus(Session& session, qint64 lf_nr, const QString& status) {
  // An empty status means no change, and without a positive number there is no order to update.
  if (lf_nr <= 0 || status.isEmpty()) return;
  session.rows<Aktiv>(Aktiv::lf_nr == lf_nr).update({Aktiv::akstatus1.to(status)});
}

}  // namespace suppliers
