#pragma once

#include "data/tables/common/change_stamp.h"

/// The positions of the customers' accounts: the lines of orders, accessory sales, invoices and balancings.
struct Konto : ChangeStamp {
  TABLE(Konto, "konto");
  TEXT_FIELD(konto_id, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // 0: belongs to no order
  INT_FIELD(modul, 2);  // order kind
  TEXT_FIELD(pos_typ, 3);  // "01" to "21" order lines, "100" to "130" invoices, "150" balancing
  INT_FIELD(vonwo, 1);  // 2: written by the cash register
  INT_FIELD(filiale, 3);
  TEXT_FIELD(match, 120);  // "surname;first name;birth date"
  TEXT_FIELD(kurznam, 10);  // goods group's short name
  TEXT_FIELD(gruppe, 60);  // goods group
  TEXT_FIELD(warenart, 40);  // kind of goods
  INT_FIELD(art_nr, 10);  // article or goods-group number
  INT_FIELD(barcode, 18);
  TEXT_FIELD(artikel, 254);  // text
  TEXT_FIELD(zubehoer, 40);  // accessory account "ZVK", "CPK", "HBK", or the kind of glasses
  INT_FIELD(stk, 6);  // quantity
  TEXT_FIELD(einheit, 20);  // unit
  DECIMAL_FIELD(preis, 16, 6);  // signed unit price, fine enough to share an amount among its pieces
  BOOL_FIELD(rabatt);  // counted in a quantity discount
  DECIMAL_FIELD(proznachl, 7, 2);  // reduction in percent
  DECIMAL_FIELD(bttobetrag, 12, 2);  // unit price before it
  DECIMAL_FIELD(nettoek, 12, 2);  // net purchase price
  DECIMAL_FIELD(ekpreis, 12, 2);
  DECIMAL_FIELD(awpreis, 12, 2);
  DECIMAL_FIELD(bonus, 12, 2);
  DATE_FIELD(kaufdat);  // purchase date
  DECIMAL_FIELD(bezsum, 12, 2);  // amount due
  DECIMAL_FIELD(zahlsum, 12, 2);  // amount paid
  DATE_FIELD(bezdat);  // payment date
  TEXT_FIELD(zahlart, 30);  // payment method
  TEXT_FIELD(bonnum, 25);  // receipt number
  TEXT_FIELD(rechnum, 20);  // invoice number
  DATE_FIELD(datumrech);  // invoice date
  INT_FIELD(zart, 1);  // 1 cash, 2 payment slip, 3 direct debit, 4 cash register

  KEY(konto_id);

  ORDER(by_konto_id, konto_id);
  ORDER(by_lf_nr, lf_nr, pos_typ);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_rechnum, rechnum, filiale);
  ORDER(by_kaufdat, kaufdat);
  ORDER(by_bonnum, bonnum);
};
REGISTER_TABLE(Konto);
