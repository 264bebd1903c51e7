#pragma once

#include "data/session.h"
#include "data/tables/customers/vorlagentab.h"

// The repair tickets of a customer's hearing aids and ear moulds, kept as documents of the customer.

namespace hearing {

/// The report and the template name of a repair ticket: 10225 "REPSCHEINHG" for hearing aids, 10230 "REPSCHEINOTO".
qint64 repairReport(bool earMoulds);
QString repairTemplate(bool earMoulds);
Condition repairTickets(qint64 kd_nr, bool earMoulds);

struct RepairTicket {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// "R", "L" or "X" for another device.
  QString side;
  QString deviceNumber;
  /// The printed file, relative to the program folder.
  QString file;
};
/// Notes the printed ticket as a document of the customer.
void recordRepairTicket(Session& session, bool earMoulds, const RepairTicket& ticket);

/// The remarks that a document's status can be set to: those of the selection list up to its first empty one.
QStringList documentRemarks(const Session& session);

}  // namespace hearing
