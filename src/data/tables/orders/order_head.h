#pragma once

#include "data/tables/orders/order_key.h"

/// The head and the payment of an order of any kind: `auftrag`, `cauftrag` and `hgauftr`.
struct OrderHead : virtual OrderKey {
  FIELDS(OrderHead);
  DATE_FIELD(datum);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(reklamatio, 20);  // "VERKAUF", "ANGEBOT" or "REKLAMATION"
  TEXT_FIELD(notowner, 3);  // "NOT": not kept in edit mode
  TEXT_FIELD(vpnrarzt, 10);  // prescribing doctor's contract number
  TEXT_FIELD(guid, 40);  // key of the order's device measurements
  MEMO_FIELD(bem);  // remark
  INT_FIELD(xmem, 1);  // its importance, 0 to 3
  DATE_FIELD(akbis1);  // due date on the list of active orders
  INT_FIELD(cat1, 1);  // colour categories
  INT_FIELD(cat2, 1);

  // Completion and payment
  DATE_FIELD(datumrech);  // invoice and payment date
  TEXT_FIELD(zahlcode, 20);  // receipt or invoice number
  TEXT_FIELD(zahlart, 30);  // payment method
  TEXT_FIELD(zszahlart, 30);  // payment method of the invoice
  INT_FIELD(mahnstufe, 2);  // dunning level
  BOOL_FIELD(manuell);  // completed by hand
  TEXT_FIELD(abgabe, 40);  // hand-over

  DEFAULT(datum, today());
  DEFAULT(zeit, now().toString("HH:mm:ss"));

  ORDER(by_datum, datum);
  ORDER(by_kd_nr_datum, kd_nr, datum, zeit);  // a customer's newest orders
  ORDER(by_filiale, filiale, datum);
  ORDER(by_datumrech, datumrech);
  ORDER(by_zahlcode, zahlcode);
};
