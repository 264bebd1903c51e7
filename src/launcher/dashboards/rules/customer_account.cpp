/*
 * Builds the lines of a customer's account from his stored positions. Positions with an order
 * number are folded into one line for each order, the others get a line each. Both builders start
 * from the sums that lineOf fills in and let addInvoice add date, payment kind and invoice text
 * where these apply.
 */
#include "launcher/dashboards/rules/customer_account.h"

#include "core/dates.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/orders/position_type.h"

namespace launcher {
namespace {

using K = CurKonto;

constexpr qint64 paidInCash = 1;
constexpr qint64 fromRegister = 2;

Row<K> lineOf(const Row<Konto>& position) {
  Row<K> line{K::soll.to(position[Konto::bezsum]), K::haben.to(position[Konto::zahlsum])};
  // Leaves out the payment kind, which addInvoice sets, so a line without an invoice shows none.
  line.copyFrom(position, {Konto::zart});
  return line;
}

void addInvoice(Row<K>& line, const Row<Konto>& position) {
  // Codes count from 1, and 0 is read as 1. Origin 2 with payment kind 4 gives "POS-Kassa"; a code
  // beyond the list gives an empty text.
  const auto textOf = [](const QStringList& texts, qint64 code) { return texts.value(std::max<qint64>(code, 1) - 1); };
  line.assign({K::zart.to(position[Konto::zart]), K::datum.to(position[Konto::datumrech]),
               K::ztext.to(textOf({"K- ", "POS-"}, position[Konto::vonwo]) +
                           textOf({"Bar", "Zahlschein", "Abbucher", "Kassa"}, position[Konto::zart]))});
}

/// Every position of an order carries the order's sums, so its first one stands for all.
Row<K> orderLine(const Row<Konto>& position) {
  const QStringList kinds{"Brillenauftrag vom ", "Linsenauftrag vom ", "Hörgeräteauftrag vom "};
  Row<K> line = lineOf(position);
  // An unknown modul leaves just the date.
  line.set(K::art, kinds.value(position[Konto::modul] - 1) + formatDate(position[Konto::kaufdat]));
  if (position[Konto::rechnum].isEmpty()) return line;
  addInvoice(line, position);
  // An order paid in cash shows no separate invoice amount.
  if (position[Konto::zart] != paidInCash) line.set(K::rechsum, position[Konto::bezsum]);
  return line;
}

Row<K> singleLine(const Row<Konto>& position) {
  const QString type = position[Konto::pos_typ].trimmed();
  Row<K> line = lineOf(position);
  line.set(K::art, position[Konto::artikel].trimmed());
  // These positions must not count in debit or credit. One of 50.00 shows 0 in both and 50.00 as
  // the invoice amount.
  if (position[Konto::vonwo] == fromRegister && QStringList{"100", "110", "120", "130"}.contains(type))
    line.assign({K::soll.to(0), K::haben.to(0), K::rechsum.to(position[Konto::bezsum])});
  // A balancing position takes the date of purchase and gets neither payment kind nor invoice
  // text.
  if (positionTypeOf(type) == PositionType::Balancing) return line.set(K::datum, position[Konto::kaufdat]);
  addInvoice(line, position);
  return line;
}

}  // namespace

Rows<K> fillkonto(const Session& session, qint64 kd_nr) {
  Rows<K> lines;
  // Otherwise the positions stored with customer number 0 would appear as one account.
  if (kd_nr == 0) return lines;
  // Tells whether an order already has its line. Positions with the order numbers 7, 0, 7, 0 give
  // three lines: one for order 7 and one for each 0.
  std::set<qint64> listedOrders;
  for (const Row<Konto>& position : session.rows<Konto>(Konto::kd_nr == kd_nr).all()) {
    if (position[Konto::lf_nr] == 0) {
      lines.push_back(singleLine(position));
    } else if (listedOrders.insert(position[Konto::lf_nr]).second) {
      lines.push_back(orderLine(position));
    }
  }
  return lines;
}

}  // namespace launcher
