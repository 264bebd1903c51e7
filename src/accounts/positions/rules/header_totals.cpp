/*
 * Carries what an order's positions say back into its price lines and into the device history. The
 * sums are worked out apart from storing them, so that a caller can also put them into a row it
 * already holds.
 */
#include "accounts/positions/rules/header_totals.h"

#include "data/procedures/histories.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/stock/artikel.h"

namespace accounts {

std::vector<Assignment> headerTotals(const Session& session, OrderRef order, const Rows<Konto>& positions) {
  const GoodsGroups groups(session);
  std::vector<Assignment> values;
  for (const ChargeFields& line : allChargeFields) {
    // These start empty for each line, so a type without positions yields empty texts and 0, which
    // clears what the order held before.
    QString shortName, text;
    Decimal sum;
    int count = 0;
    for (const auto& position : positions) {
      if (typeOf(position) != line.type) continue;
      ++count;
      sum += amountOf(position);
      shortName = position[Konto::kurznam];
      text = position[Konto::artikel];
    }
    // A single position lends the line its own texts; several get those of the default group, as
    // in "3 x " and the group's name.
    if (count > 1) {
      const auto group = groups.defaultOf(line.type, order.kind);
      shortName = group[Wgruppen::kurznam];
      text = QString::number(count) + " x " + group[Wgruppen::gruppe];
    }
    // From `InsurerShare` on, the line holds the size of the sum without its sign: positions of
    // -50 and -30 are stored as 80.
    values.insert(values.end(), {line.shortName.to(shortName), line.text.to(text),
                                 line.amount.to(line.type >= PositionType::InsurerShare ? sum.abs() : sum)});
  }
  return values;
}

void writeHeaderTotals(Session& session, OrderRef order, const Rows<Konto>& positions) {
  storeHeaderTotals(session, order, headerTotals(session, order, positions));
}

void storeHeaderTotals(Session& session, OrderRef order, const std::vector<Assignment>& totals) {
  auto charges = session.rows<OrderKey>(chargesTable(order.kind), OrderKey::lf_nr == order.lf_nr).firstHeld();
  if (!charges) return;
  charges->assign(totals);
  if (charges->isChanged()) session.update(*charges);
}

void noteHearingTechnology(Session& session, const Rows<Konto>& positions) {
  using H = Hghistorie;
  for (const auto& position : positions) {
    if (position[Konto::kurznam] != "HT" || position[Konto::barcode] == 0) continue;
    const auto article = session.find<Artikel>(Artikel::barcode == position[Konto::barcode]);
    if (!article) continue;
    const qint64 customer = position[Konto::kd_nr], order = position[Konto::lf_nr];
    // Looked up by order, customer and device number, so that saving the positions again updates
    // the entry instead of adding another.
    Row<H> entry =
        session.find<H>(H::lf_nr == order && H::kd_nr == customer && H::hg_nr == (*article)[Artikel::ger_nr].trimmed())
            .value_or(Row<H>{H::kd_nr.to(customer), H::lf_nr.to(order)});
    entry.assign(accessoryHistoryFields(*article));
    entry.set(H::kommiss, position[Konto::match]);
    // A record number of 0 marks the row made up above, which is not stored yet.
    if (entry.recno() == 0) {
      session.insert(entry);
    } else {
      // Forced: read under the lock on the order's positions, which every save of them takes, and these fields
      // follow the positions alone.
      session.update(entry, Force::Yes);
    }
  }
}

}  // namespace accounts
