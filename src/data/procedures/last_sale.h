#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"

/// Whether the customer has bought no spectacles after this order; offers and complaints do not count.
inline bool checkoblastauftrag(const Session& session, qint64 kd_nr, qint64 lf_nr) {
  return !session.rows<Auftrag>(Auftrag::kd_nr == kd_nr && Auftrag::lf_nr > lf_nr && Auftrag::reklamatio.is("VERKAUF"))
              .exists();
}
