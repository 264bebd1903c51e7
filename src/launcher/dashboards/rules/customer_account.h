#pragma once

#include "data/session.h"

namespace launcher {

/// A line of a customer's account: a whole order, or a position that belongs to none.
struct CurKonto {
  FIELDS(CurKonto);
  TEXT_FIELD(konto_id, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(modul, 2);
  TEXT_FIELD(art, 254);  // what was bought
  INT_FIELD(zart, 1);
  TEXT_FIELD(ztext, 20);  // origin and kind of the invoice
  TEXT_FIELD(rechnum, 20);
  DATE_FIELD(datum);
  DECIMAL_FIELD(soll, 12, 2);
  DECIMAL_FIELD(haben, 12, 2);
  DECIMAL_FIELD(rechsum, 12, 2);
  DATE_FIELD(bezdat);
  TEXT_FIELD(bonnum, 25);
  TEXT_FIELD(zahlart, 30);
};

Rows<CurKonto> fillkonto(const Session& session, qint64 kd_nr);

}  // namespace launcher
