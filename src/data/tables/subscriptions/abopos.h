#pragma once

#include "data/tables/subscriptions/subscription_line.h"

/// The deliveries of a package.
struct Abopos : SubscriptionLine {
  TABLE(Abopos, "abopos");
  INT_FIELD(abopos_nr, 10);
  TEXT_FIELD(bez, 150);  // article
  INT_FIELD(menge, 5);  // quantity
  DECIMAL_FIELD(preis, 12, 2);  // package price
  DECIMAL_FIELD(preisn, 12, 2);  // normal price
  DATE_FIELD(bezug);  // due
  DATE_FIELD(abgabe);  // delivered
  TEXT_FIELD(lieferant, 60);
  TEXT_FIELD(linecode, 4);  // "GM": the voucher
  MEMO_FIELD(posbem);

  KEY(abopos_nr);

  ORDER(by_abopos_nr, abopos_nr);
  ORDER(by_bezug, filiale, abgabe, bezug);
};
REGISTER_TABLE(Abopos);
