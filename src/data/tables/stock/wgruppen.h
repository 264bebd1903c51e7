#pragma once

#include "data/table.h"

/// Goods groups: what a position or receipt line is, how it is taxed and where it is booked.
struct Wgruppen {
  TABLE(Wgruppen, "wgruppen");
  INT_FIELD(nummer, 8);
  TEXT_FIELD(kurznam, 10);  // short name, by which other tables refer to the group
  TEXT_FIELD(gruppe, 40);  // name
  TEXT_FIELD(rechtext, 80);  // name on invoices, where it differs
  TEXT_FIELD(warenart, 30);  // goods kind, such as "K - Kontaktlinsen"
  TEXT_FIELD(pos_typ, 3);  // position type
  TEXT_FIELD(zeiggruppe, 30);  // display group, such as "H - Handel"
  TEXT_FIELD(zubehoer, 5);  // accessory account; empty for "ZVK"
  INT_FIELD(anzahl, 5);  // default quantity
  DECIMAL_FIELD(preis, 12, 2);  // default price
  BOOL_FIELD(abzug);  // the price counts negative
  DECIMAL_FIELD(p_mwst, 5, 2);  // VAT rate; 0 for the shop's standard rate
  BOOL_FIELD(nullmwst);  // free of VAT
  TEXT_FIELD(inumsatz, 1);  // "i": counts as turnover
  DECIMAL_FIELD(avrohauf, 6, 2);  // sale price divided by purchase price, to estimate the latter
  TEXT_FIELD(fibukto, 10);  // revenue account
  TEXT_FIELD(weskto, 10);  // goods-input account
  INT_FIELD(wegkto, 10);  // base of its counter account
  TEXT_FIELD(ind10text, 40);  // booking text in the accounting export
  TEXT_FIELD(ind10grp1, 20);  // cost unit in the accounting export
  BOOL_FIELD(delnot);  // a group that the program relies on

  ORDER(by_nummer, nummer);
  ORDER(by_kurznam, kurznam);
  ORDER(by_gruppe, gruppe);
};
REGISTER_TABLE(Wgruppen);
