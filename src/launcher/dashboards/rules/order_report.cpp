/*
 * Builds the printed order list and its sub-title from one selection. One condition is put
 * together first and then run against the table of each wanted order kind, so the lines stand
 * grouped by kind and follow the date only within a kind. The amounts are not read from the order
 * but worked out per line by the order totals.
 */
#include "launcher/dashboards/rules/order_report.h"

#include "accounts/prices/rules/order_totals.h"
#include "data/procedures/branches.h"
#include "data/tables/orders/order_head.h"

namespace launcher {

// Values outside 1 to 3 give an empty text, as value() checks the index.
QString kindName(OrderKind kind) { return QStringList{"Brille", "Kontaktlinsen", "Hörgerät"}.value(int(kind) - 1); }

Rows<Cur4LL> makeAuftragListe(const Session& session, const OrderSelection& selection) {
  Condition chosen = OrderHead::datum.within(selection.period);
  if (selection.branch != 0) chosen &= OrderHead::filiale == selection.branch;
  // State::Any adds neither condition, so orders with and without an invoice date pass.
  if (selection.state == OrderSelection::State::Open) chosen &= OrderHead::datumrech.isEmpty();
  if (selection.state == OrderSelection::State::Done) chosen &= OrderHead::datumrech.isFilled();

  Rows<Cur4LL> lines;
  for (const OrderKind kind : orderKinds) {
    if (selection.kind != OrderKind::None && selection.kind != kind) continue;
    const auto orders = session.rows<OrderHead>(orderTable(kind), chosen).orderBy({OrderHead::datum});
    orders.forEach([&](const Row<OrderHead>& order) {
      Row<Cur4LL> line;
      line.copyFrom(order);
      // Set after the copy, because the seller's field differs by order kind and the amount has to
      // be computed.
      line.assign({Cur4LL::art.to(kindName(kind)),
                   {Cur4LL::verkaufer, order.value(sellerField(kind))},
                   Cur4LL::betrag.to(accounts::orderTotals(session, {kind, order[OrderHead::lf_nr]}).amount())});
      lines.push_back(line);
    });
  }
  return lines;
}

QString describe(const Session& session, const OrderSelection& selection) {
  const QStringList states{"Alle offenen ", "Alle erledigten ", "Alle "};
  const QStringList kinds{" Brillenaufträge", " Linsenaufträge", " Hörgeräteaufträge", " Aufträge"};
  const QString branch =
      selection.branch == 0 ? " von allen Filialen" : " von Filiale " + branchShortName(session, selection.branch);
  // Both enums count from 1 here: State::Done is 2 and picks states[1], "Alle erledigten ".
  return states[int(selection.state) - 1] + kinds[int(selection.kind) - 1] + branch + " im Zeitraum vom " +
         formatDate(selection.period.from) + " bis " + formatDate(selection.period.to);
}

}  // namespace launcher
