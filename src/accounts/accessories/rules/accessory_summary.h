#pragma once

#include "data/row.h"
#include "data/tables/accounts/konto.h"

namespace accounts {

/// The purchases of one article at one price. Those that no quantity discount has counted yet are open.
struct CurBatterie {
  FIELDS(CurBatterie);
  TEXT_FIELD(artikel, 254);
  DECIMAL_FIELD(preis, 16, 6);
  TEXT_FIELD(kurznam, 10);
  INT_FIELD(stksum, 10);  // pieces
  DECIMAL_FIELD(summe, 18, 2);
  INT_FIELD(rstk, 10);  // open pieces
  DECIMAL_FIELD(rsum, 18, 2);  // open amount
};

struct AccessorySummary {
  /// By name, then price.
  Rows<CurBatterie> lines;
  qint64 pieces = 0;
  Decimal amount;
  Decimal openAmount;
  /// Without the lines of the goods groups "PR", which stand for premiums that have been handed out.
  Decimal openPurchases;
  /// The open pieces of the last such line.
  qint64 wieoftrabatt = 0;

  /// At PELMORA each premium uses up 70 of the open purchases.
  Decimal premiumBalance() const { return openPurchases - 70 * wieoftrabatt; }
};

AccessorySummary summarise(const Rows<Konto>& sales);
/// Selects the purchases that a line sums up.
Condition salesOf(const Row<CurBatterie>& line);

}  // namespace accounts
