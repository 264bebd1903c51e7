/*
 * Turns waiting notification entries into lens orders in two ways. orderLenses writes fax lines to
 * the Cfax table and closes the entries in the same run; the order list is instead gathered by
 * entriesToOrder, claimed by claimForOrdering and filled from orderListRows. Both ways test
 * isWaiting again when they act, so a listed entry may drop out. closeAsOrdered fills erledigt,
 * after which an entry no longer counts as waiting.
 */
#include "messaging/notifications/rules/lens_orders.h"

#include "data/tables/orders/contact_lens_fields.h"
#include "messaging/notifications/rules/notification_desk.h"
#include "reports/report_data.h"

namespace messaging {
namespace {

using K = Kontrolle;

// A missing order is an expected case: a number of 0 or less is not looked up, and callers skip
// the entry on nullopt.
std::optional<Row<Cauftrag>> orderOf(const Session& session, const Row<K>& entry) {
  if (entry[K::lf_nr] <= 0) return std::nullopt;
  return session.find<Cauftrag>(Cauftrag::lf_nr == entry[K::lf_nr]);
}

bool isWaiting(const Row<K>& entry) { return !entry[K::gesendet].isValid() && !entry[K::erledigt].isValid(); }

}  // namespace

Rows<Cfax> lensOrderLines(const Row<Kontrolle>& entry, const Row<Cauftrag>& order, QDate today) {
  Rows<Cfax> lines;
  for (const ContactLensFields& side : allContactLensFields) {
    // A supplier of blanks counts as none. With both eyes blank the result is empty, which keeps
    // orderLenses from closing the entry.
    if (order[side.supplier].trimmed().isEmpty()) continue;
    // A quantity of 0 is ordered as 1, while 3 stays 3.
    Row<Cfax> line{Cfax::kd_nr.to(entry[K::kd_nr]),
                   Cfax::lf_nr.to(entry[K::lf_nr]),
                   Cfax::filiale.to(1),
                   Cfax::seite.to(side.position == PositionType::RightContactLens ? "R" : "L"),
                   Cfax::datum.to(today),
                   Cfax::kommision.to(order[Cauftrag::name]),
                   Cfax::linsenart.to(order[side.kind]),
                   Cfax::bestart.to(2),
                   Cfax::bestartxt.to("FAX"),
                   Cfax::status.to("O"),
                   Cfax::stk.to(order[side.quantity] == 0 ? 1 : order[side.quantity]),
                   Cfax::einheit.to(order[side.unit]),
                   Cfax::farbe.to(order[side.colour]),
                   Cfax::prisma.to(order[side.prism]),
                   Cfax::erz.to(order[side.maker]),
                   Cfax::lie.to(order[side.supplier]),
                   Cfax::typ.to(order[side.group]),
                   Cfax::bez.to(order[side.description]),
                   Cfax::bas1.to(order[side.baseCurve]),
                   Cfax::bas2.to(order[side.baseCurve2]),
                   Cfax::sta.to(order[side.power]),
                   Cfax::cyl.to(order[side.cylinder]),
                   Cfax::ax.to(order[side.axis]),
                   Cfax::dur.to(order[side.diameter]),
                   Cfax::exc.to(order[side.eccentricity]),
                   Cfax::add.to(order[side.addition]),
                   Cfax::mat.to(order[side.material])};
    lines.push_back(line);
  }
  return lines;
}

int orderLenses(Session& session, const Rows<Kontrolle>& entries, QDate today) {
  // Fax lines and the closing of their entries share one commit, so that neither is stored without
  // the other.
  Transaction transaction{session};
  Rows<K> ordered;
  for (const Row<K>& listed : entries) {
    // Read again and held: another workstation may have ordered for the entry meanwhile, or be ordering now.
    const auto entry = session.hold<K>(listed.recno());
    if (!entry || !isWaiting(*entry)) continue;
    const auto order = orderOf(session, *entry);
    if (!order) continue;
    const Rows<Cfax> lines = lensOrderLines(*entry, *order, today);
    for (const Row<Cfax>& line : lines) session.insert(line);
    if (!lines.empty()) ordered.push_back(*entry);
  }
  closeAsOrdered(session, ordered, today);
  transaction.commit();
  return int(ordered.size());
}

Rows<Kontrolle> entriesToOrder(const Session& session, const TermRange& range) {
  Rows<K> listed;
  const QString prefix = range.weeks ? "TK" : "TM";
  session.rows<K>(K::termin.beginsWith(prefix) && K::gesendet.isEmpty() && K::erledigt.isEmpty())
      .forEach([&](const Row<K>& entry) {
        const QString key = K::periodKey(entry);
        // Keys are compared as text, which works because the year comes first and the length is
        // equal: "2512" lies before "2601".
        if (key >= range.from && key <= range.to && orderOf(session, entry)) listed.push_back(entry);
      });
  return listed;
}

std::vector<ReportData> orderListRows(const Session& session, const Rows<Kontrolle>& entries) {
  std::vector<std::pair<QString, ReportData>> rows;
  for (const Row<K>& entry : entries) {
    const auto order = orderOf(session, entry);
    if (!order) continue;
    // Order and entry both have a name, so each is set under a key of its own before their fields
    // are added.
    ReportData row{{"name_a", (*order)[Cauftrag::name]}, {"name_b", entry[K::name]}};
    row.add(*order).add(entry);
    rows.push_back({(*order)[Cauftrag::re_lie], row});
  }
  // Sorted by the right eye's supplier alone, with case making a difference; ties stay in the
  // order of the entries, and an order with only a left supplier comes first.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ReportData> sorted;
  for (auto& [supplier, row] : rows) sorted.push_back(row);
  return sorted;
}

// The condition is evaluated on the held record instead of the listed copy, so an entry sent or
// settled since the listing is not claimed.
EntryClaims claimForOrdering(Session& session, const Rows<Kontrolle>& listed, QDate today, bool onScreen) {
  return claimForSending(session, listed,
                         [&session](const Record& held) {
                           const Row<K> entry(held);
                           return isWaiting(entry) && orderOf(session, entry);
                         },
                         today, {.kind = kinds::orderList, .covers = Covers::All, .printout = {.onScreen = onScreen}});
}

void closeAsOrdered(Session& session, const Rows<Kontrolle>& entries, QDate today) {
  std::vector<qint64> recnos;
  for (const Row<K>& entry : entries) recnos.push_back(entry.recno());
  // Clearing gesendet takes the entry off the desk's Sent tab, and the filled erledigt keeps
  // isWaiting false.
  changeEntries(session, recnos, {K::status.to("Bestellt"), K::erledigt.to(today), K::gesendet.to(QDate())});
}

}  // namespace messaging
