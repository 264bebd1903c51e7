#pragma once

#include "data/tables/orders/order_charges.h"

/// The prices of a spectacle order.
struct Aufpreis : OrderCharges {
  TABLE(Aufpreis, "aufpreis");
  FULL_TEXT_INDEX;
  DECIMAL_FIELD(pr_f1, 12, 2);  // frame of pair 1
  DECIMAL_FIELD(pr_gr1, 12, 2);  // its right lens
  DECIMAL_FIELD(pr_gl1, 12, 2);  // its left lens
  TEXT_FIELD(br1bez, 100);  // its line text
  DECIMAL_FIELD(pr_f2, 12, 2);
  DECIMAL_FIELD(pr_gr2, 12, 2);
  DECIMAL_FIELD(pr_gl2, 12, 2);
  TEXT_FIELD(br2bez, 100);
  DECIMAL_FIELD(summe, 12, 2);  // total without the deposit, kept by the marketing selection
};
REGISTER_TABLE(Aufpreis);
