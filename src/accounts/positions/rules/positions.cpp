/*
 * Holds what the list of positions and the rebuild share, so that both lock, classify and create
 * positions alike. A new position is only put together here; adding it to a cursor and storing it
 * is left to the caller.
 */
#include "accounts/positions/rules/positions.h"

#include "data/current_branch.h"
#include "data/tables/customers/stamm.h"

namespace accounts {

void lockPositions(const Transaction& transaction, qint64 lf_nr) { transaction.lock(topicOf<Konto>(), lf_nr); }

// Rounds the product, not the single price: 3 pieces at 0.333 make 1.00, where rounding first
// would give 0.99.
Decimal amountOf(const Row<Konto>& position) { return (position[Konto::preis] * position[Konto::stk]).rounded(); }

bool isSetPrice(const Row<Konto>& position) {
  // Eight letters in any case decide, so "Komplettpreis" counts as well. The type must be Other
  // too.
  const QString group = position[Konto::gruppe].left(8).toUpper();
  return typeOf(position) == PositionType::Other && (group == "SETPREIS" || group == "KOMPLETT");
}

QString matchText(const Row<Stamm>& customer) {
  return customer[Stamm::name].trimmed() + ';' + customer[Stamm::vorname].trimmed() + ';' +
         formatDate(customer[Stamm::gebdat]);
}

std::vector<Assignment> groupFields(const Row<Wgruppen>& group) {
  return {Konto::kurznam.to(group[Wgruppen::kurznam]), Konto::gruppe.to(group[Wgruppen::gruppe]),
          Konto::warenart.to(group[Wgruppen::warenart])};
}

Row<Konto> newPosition(const Row<Stamm>& customer, OrderRef order, PositionType type, const Row<Wgruppen>& group) {
  Row<Konto> position{Konto::kd_nr.to(customer[Stamm::kd_nr]),
                      Konto::lf_nr.to(order.lf_nr),
                      Konto::modul.to(int(order.kind)),
                      Konto::pos_typ.to(positionCode(type)),
                      Konto::filiale.to(currentBranch()),
                      Konto::match.to(matchText(customer)),
                      Konto::art_nr.to(group[Wgruppen::nummer]),
                      Konto::artikel.to(group[Wgruppen::gruppe]),
                      Konto::stk.to(1)};
  // Short name, group and kind of goods come from the same function that refreshes existing
  // positions.
  position.assign(groupFields(group));
  return position;
}

}  // namespace accounts
