#pragma once

#include "data/table.h"

/// `tarif_d.dbf` in the data folder, the hearing-aid repair tariffs of the position picker: read only.
struct TarifD {
  FIELDS(TarifD);
  TEXT_FIELD(v_nummer, 20);  // tariff group
  TEXT_FIELD(pos_nr, 30);
  TEXT_FIELD(text, 100);
  DECIMAL_FIELD(arbeit_b, 12, 2);  // the insurer's amount for the work
  DECIMAL_FIELD(material_b, 12, 2);
  DECIMAL_FIELD(aloc01, 12, 2);  // the shop's own price for the work
  DECIMAL_FIELD(mloc01, 12, 2);
  DECIMAL_FIELD(mwstsatz, 5, 2);
  BOOL_FIELD(repstuno);  // a repair hour
};
