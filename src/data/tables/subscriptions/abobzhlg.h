#pragma once

#include "data/tables/subscriptions/subscription_line.h"

/// The planned debits of a package.
struct Abobzhlg : SubscriptionLine {
  TABLE(Abobzhlg, "abobzhlg");
  DATE_FIELD(abam);  // planned for
  DECIMAL_FIELD(abpreis, 12, 2);  // amount
  DATE_FIELD(amdat);  // collection date
  DATE_FIELD(abdat);  // debited

  ORDER(by_amdat, filiale, abdat, amdat);
  ORDER(by_month, filiale, amdat);  // a month's debits, collected or not
};
REGISTER_TABLE(Abobzhlg);
