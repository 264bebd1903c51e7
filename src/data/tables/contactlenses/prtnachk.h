#pragma once

#include "data/tables/contactlenses/protocol_lenses.h"

/// Repurchases of contact lenses. One is open while it has no receipt, payment method and payment date.
struct Prtnachk : ProtocolLenses {
  TABLE(Prtnachk, "prtnachk");
  INT_FIELD(kauf_nr, 10);
  DATE_FIELD(kaufdat);
  TEXT_FIELD(uhrzeit, 8);
  BOOL_FIELD(nachmkon);  // with a control examination
  DATE_FIELD(datum);  // payment date
  TEXT_FIELD(zahlart, 30);
  TEXT_FIELD(bonnum, 25);  // receipt number
  TEXT_FIELD(vonwo, 20);  // origin
  TEXT_FIELD(pflege, 100);  // care system
  DECIMAL_FIELD(pr_nachl, 12, 2);  // discount
  MEMO_FIELD(anpbem);  // fitting remark, right
  MEMO_FIELD(lanpbem);
  MEMO_FIELD(nachbem);  // remark
  BOOL_FIELD(checkre);  // the side is bought
  BOOL_FIELD(checkli);
  TEXT_FIELD(charge_r, 60);  // batch
  TEXT_FIELD(charge_l, 60);
  TEXT_FIELD(expdatc_r, 5);  // expiry, "12/26"
  TEXT_FIELD(expdatc_l, 5);
  TEXT_FIELD(lfsnr_r, 60);  // delivery note
  TEXT_FIELD(lfsnr_l, 60);
  DATE_FIELD(abgdat_r);  // hand-over
  DATE_FIELD(abgdat_l);
  TEXT_FIELD(bemerk_r, 60);
  TEXT_FIELD(bemerk_l, 60);
  BOOL_FIELD(vomlager_r);  // booked out of stock
  BOOL_FIELD(vomlager_l);

  KEY(kauf_nr);

  ORDER(by_kauf_nr, kauf_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kaufdat, kaufdat);
};
REGISTER_TABLE(Prtnachk);
