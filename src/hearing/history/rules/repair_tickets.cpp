/*
 * Repair tickets are ordinary rows of the customer's document table, recognised by their template
 * name alone. One flag, hearing aid or ear mould, picks both the report number and the template,
 * and storing and listing ask the same two functions, so a recorded ticket is found again by the
 * filter.
 */
#include "hearing/history/rules/repair_tickets.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "reports/catalogue.h"

namespace hearing {

using V = Vorlagentab;

qint64 repairReport(bool earMoulds) { return earMoulds ? 10230 : 10225; }
QString repairTemplate(bool earMoulds) { return earMoulds ? "REPSCHEINOTO" : "REPSCHEINHG"; }

Condition repairTickets(qint64 kd_nr, bool earMoulds) {
  return V::kd_nr == kd_nr && V::vorlage.is(repairTemplate(earMoulds));
}

void recordRepairTicket(Session& session, bool earMoulds, const RepairTicket& ticket) {
  const auto report = findLilaReport(Lilarepolist::rep_id == repairReport(earMoulds));
  Row<V> document{V::vo_datum.to(today()),
                  V::kd_nr.to(ticket.kd_nr),
                  V::lf_nr.to(ticket.lf_nr),
                  V::vo_filiale.to(QString::number(oSettings.ShopNumber)),
                  V::vorlage.to(repairTemplate(earMoulds)),
                  V::vo_id.to(repairReport(earMoulds)),
                  V::filename.to(ticket.file.trimmed()),
                  V::hg_nummer.to(ticket.deviceNumber)};
  // Name and type come from the report's catalogue entry; without one the ticket is still stored,
  // with these two fields left unset.
  if (report) {
    document.assign({V::vo_name.to((*report)[Lilarepolist::scription]), V::vo_typ.to((*report)[Lilarepolist::ctype])});
  }
  // The customer's name and birth date are copied into the document, so a later change of the
  // customer does not alter the ticket.
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == ticket.kd_nr)) {
    document.assign({V::name.to((*customer)[Stamm::name]), V::vorname.to((*customer)[Stamm::vorname]),
                     V::gebdat.to((*customer)[Stamm::gebdat])});
  }
  session.insert(document);
}

QStringList documentRemarks(const Session& session) {
  QStringList remarks;
  for (const Row<Popdat>& row : session.rows<Popdat>().all()) {
    const QString remark = row[Popdat::vorlagbem].trimmed();
    // Trimming comes first, so a remark made only of spaces ends the list too: "sent", " ", "done"
    // yields just "sent".
    if (remark.isEmpty()) break;
    remarks << remark;
  }
  return remarks;
}

}  // namespace hearing
