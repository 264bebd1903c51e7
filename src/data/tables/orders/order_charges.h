#pragma once

#include "data/tables/orders/order_key.h"

/// The price lines that orders of all kinds have, in `aufpreis`, `cauftrag` and `hgauftr`: each an amount, a text and
/// the short name of its goods group (empty: the standard one).
struct OrderCharges : virtual OrderKey {
  FIELDS(OrderCharges);
  DECIMAL_FIELD(refrak, 12, 2);  // refraction or another service
  TEXT_FIELD(refbez, 100);
  TEXT_FIELD(refkurz, 10);
  DECIMAL_FIELD(arbeit, 12, 2);  // work
  TEXT_FIELD(arbbez, 100);
  TEXT_FIELD(arbkurz, 10);
  DECIMAL_FIELD(handel, 12, 2);  // trade goods
  TEXT_FIELD(hanbez, 100);
  TEXT_FIELD(hankurz, 10);
  DECIMAL_FIELD(sonsti, 12, 2);  // other
  TEXT_FIELD(sonbez, 100);
  TEXT_FIELD(sonkurz, 10);
  DECIMAL_FIELD(kk_za, 12, 2);  // insurer's share
  TEXT_FIELD(kkbez, 100);
  TEXT_FIELD(kkkurz, 10);
  DECIMAL_FIELD(kk_sb, 12, 2);  // deductible
  TEXT_FIELD(sbbez, 100);
  TEXT_FIELD(sbkurz, 10);
  DECIMAL_FIELD(nachl, 12, 2);  // discount
  TEXT_FIELD(nlbez, 100);
  TEXT_FIELD(nlkurz, 10);
  DECIMAL_FIELD(anzhlg, 12, 2);  // deposit
  TEXT_FIELD(anzbez, 100);
  TEXT_FIELD(anzkurz, 10);  // a "+" in it makes the deposit a surcharge
};
