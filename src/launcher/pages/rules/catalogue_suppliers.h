#pragma once

#include "data/session.h"

namespace launcher {

/// A supplier whose price list or catalogue can be fetched.
struct Curlief {
  FIELDS(Curlief);
  TEXT_FIELD(lieferant, 30);
  TEXT_FIELD(hstcode, 15);
  TEXT_FIELD(kurzbez, 20);
  TEXT_FIELD(pfad, 200);  // the price list's folder, or the catalogue's file
  TEXT_FIELD(okay, 20);  // how its update went
};

/// Those with a maker code, once for all branches.
Rows<Curlief> lensSuppliers(const Session& session);
/// One row for each of their catalogues in `hgnamen`.
Rows<Curlief> hearingAidSuppliers(const Session& session);

}  // namespace launcher
