#pragma once

#include "data/session.h"

namespace launcher {

struct CurHeute {
  FIELDS(CurHeute);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name1, 101);
  INT_FIELD(alter, 4);  // the age reached on that day
  TEXT_FIELD(telefon1, 35);
  DATE_FIELD(bmdatum);  // of the latest order of any kind
};

/// The branch's customers whose birthday is that day; with `werbsms` only those who accept advertising by SMS.
Rows<CurHeute> geburtstage(Session& session, QDate day, bool werbsms);

}  // namespace launcher
