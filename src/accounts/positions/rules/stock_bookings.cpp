/*
 * Books goods out of the stock and back in, each time inside a Transaction opened before the stock
 * row is read again and held. Both bookings by quantity get their row from `lowered`, which only
 * prepares it, so the caller still has to update it and commit. A Refusal thrown on the way leaves
 * before the commit.
 */
#include "accounts/positions/rules/stock_bookings.h"

#include "accounts/positions/rules/stock_log.h"
#include "core/error.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/current_branch.h"
#include "data/procedures/histories.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/item_stock.h"

namespace accounts {
namespace {

using S = QuantityStock;

/// Read again and held, so that pieces booked on two workstations at once add up.
Record readAgain(const Session& session, const Record& article) {
  const auto stored = session.hold(article.tablePtr(), article.recno());
  if (!stored) throw Refusal("Der Artikel wurde inzwischen aus dem Lager gelöscht.");
  return *stored;
}

Row<S> lowered(const Session& session, const Record& article, qint64 quantity, Shortfall shortfall) {
  Row<S> row(readAgain(session, article));
  // A count already below zero offers nothing to take: with StopsAtZero, -2 stays -2 instead of
  // being raised to 0. From 5 pieces, taking 7 leaves 0 with StopsAtZero and -2 with GoesNegative.
  const qint64 available = std::max<qint64>(row[S::bestand], 0);
  row.set(S::bestand,
          row[S::bestand] - (shortfall == Shortfall::StopsAtZero ? std::min(quantity, available) : quantity));
  row.set(S::ab_dat, today());
  row.assign(changeStamp());
  return row;
}

}  // namespace

void bookOut(Session& session, const Record& article, qint64 quantity, Shortfall shortfall,
             const QString& customerName) {
  Transaction transaction{session};
  Row<S> row = lowered(session, article, quantity, shortfall);
  if (sameText(row[S::gruppe], QString(hearingTechnology))) {
    // Overrides the count that `lowered` has just worked out: a trial leaves 0, whatever the
    // quantity was.
    row.assign({S::bestand.to(0), S::statusvk.to("PROBE")});
    if (!customerName.isEmpty()) row.set(S::feld03, customerName);
  }
  session.update(row);
  transaction.commit();
}

void issueMerchandise(Session& session, const Record& article, qint64 quantity) {
  if (quantity < 1) return;
  Transaction transaction{session};
  Row<S> row = lowered(session, article, quantity, Shortfall::StopsAtZero);
  session.update(row);
  // Logs the quantity asked for, not the pieces found: 5 issued from a stock of 2 leave 0 and a
  // movement of 5.
  logIssue(session, row, quantity, IssuedAt::Positions);
  transaction.commit();
}

void sellSunglasses(Session& session, const Record& sunglasses) {
  Transaction transaction{session};
  Row<ItemStock> row(readAgain(session, sunglasses));
  // Tested on the held row, so the second of two simultaneous sales sees the date set by the
  // first.
  if (row[ItemStock::vk_datum].isValid()) throw Refusal("Die Sonnenbrille wurde inzwischen verkauft.");
  row.set(ItemStock::vk_datum, today());
  row.assign(changeStamp());
  session.update(row);
  transaction.commit();
}

void takeBack(Session& session, const Row<Konto>& position, bool intoStock) {
  Transaction transaction{session};
  // Held: a sale of the same article meanwhile counts from what this one puts back.
  auto article =
      session.rows<Artikel>(S::art_nr == position[Konto::art_nr] && S::filiale == currentBranch()).firstHeld();
  // If the current branch has no such article, neither the stock nor the history is written.
  if (!article) return;
  if (intoStock) {
    article->set(S::bestand, (*article)[S::bestand] + position[Konto::stk]);
    article->assign(changeStamp());
    session.update(*article);
  }
  AddToHgHistorie(session, intoStock ? AccessoryEvent::BackInStock : AccessoryEvent::Removed, *article,
                  position[Konto::kd_nr], position[Konto::lf_nr]);
  transaction.commit();
}

}  // namespace accounts
