/*
 * Turns one booking into one new row of `umsatz`.
 */
#include "data/procedures/stock_movements.h"

#include "data/tables/accounts/umsatz.h"

void generate_lagerumsatz(Session& session, const QString& vonwo, const Record& article, qint64 branch,
                          StockMovement movement, qint64 pieces) {
  Row<Umsatz> row;
  row.copyFrom(article, {Umsatz::transstat, Umsatz::zugriffdat, Umsatz::zugrifftim});
  // Assigned after the copy, so the movement's own values win: an article of branch 1 booked for
  // branch 2 is noted under 2.
  row.assign({Umsatz::datum.to(today()), Umsatz::vonwo.to(vonwo), Umsatz::filiale.to(branch), Umsatz::stueck.to(pieces),
              Umsatz::abgang.to(movement == StockMovement::Out), Umsatz::zugang.to(movement == StockMovement::In)});
  session.insert(row);
}
