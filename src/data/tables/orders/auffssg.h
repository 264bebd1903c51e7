#pragma once

#include "data/tables/orders/order_key.h"

/// The stock data of a spectacle order's frames and the purchase data of its lenses.
struct Auffssg : OrderKey {
  TABLE(Auffssg, "auffssg");
  FULL_TEXT_INDEX;

  // Pair 1
  INT_FIELD(ko1fanum, 10);  // frame's article number
  TEXT_FIELD(f1liefer, 50);  // supplier
  TEXT_FIELD(f1linie, 50);  // brand line
  TEXT_FIELD(f1modell, 50);
  TEXT_FIELD(f1farbe, 50);
  TEXT_FIELD(f1boxing, 20);  // size
  TEXT_FIELD(f1art, 30);  // kind
  TEXT_FIELD(f1lotnr, 40);  // batch
  DECIMAL_FIELD(fsgek, 12, 2);  // purchase price
  DECIMAL_FIELD(fsgntto, 12, 2);  // net purchase price
  DECIMAL_FIELD(fsgaw, 12, 2);  // further price of the stock record
  DECIMAL_FIELD(fsgbonus, 12, 2);
  DECIMAL_FIELD(eknttor, 12, 2);  // net purchase price of the lens
  DECIMAL_FIELD(eknttol, 12, 2);
  DECIMAL_FIELD(bonusre, 12, 2);
  DECIMAL_FIELD(bonusli, 12, 2);

  // Pair 2
  INT_FIELD(ko2fanum, 10);
  TEXT_FIELD(f2liefer, 50);
  TEXT_FIELD(f2linie, 50);
  TEXT_FIELD(f2modell, 50);
  TEXT_FIELD(f2farbe, 50);
  TEXT_FIELD(f2boxing, 20);
  TEXT_FIELD(f2art, 30);
  TEXT_FIELD(f2lotnr, 40);
  DECIMAL_FIELD(fsg2ek, 12, 2);
  DECIMAL_FIELD(fsg2ntto, 12, 2);
  DECIMAL_FIELD(fsg2aw, 12, 2);
  DECIMAL_FIELD(fsg2bonus, 12, 2);
  DECIMAL_FIELD(eknttor2, 12, 2);
  DECIMAL_FIELD(eknttol2, 12, 2);
  DECIMAL_FIELD(bonus2re, 12, 2);
  DECIMAL_FIELD(bonus2li, 12, 2);

  ORDER(by_ko1fanum, ko1fanum);
  ORDER(by_ko2fanum, ko2fanum);
};
REGISTER_TABLE(Auffssg);
