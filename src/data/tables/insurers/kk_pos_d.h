#pragma once

#include "data/table.h"

/// `kk_pos_d.dbf` in the data folder, the catalogue of tariff positions of the German claim window: read only.
struct KkPosD {
  FIELDS(KkPosD);
  TEXT_FIELD(vertrag, 20);  // an insurer's tariff key, "OPTIK" or "1400000"
  TEXT_FIELD(pos_typ, 10);
  TEXT_FIELD(pos_nr, 30);
  TEXT_FIELD(text, 100);  // its first 50 characters identify a position
  DECIMAL_FIELD(arbeit, 12, 2);  // work of one unit
  DECIMAL_FIELD(material, 12, 2);
  DECIMAL_FIELD(material_b, 12, 2);  // material of the hearing-aid presets
  DECIMAL_FIELD(mwstsatz, 5, 2);
  BOOL_FIELD(zeigen);  // offered in selections
  INT_FIELD(sort, 6);
  TEXT_FIELD(kz_hilfsm, 40);  // the billing kinds it serves, two digits each
  BOOL_FIELD(t_abzug);  // a deduction, entered negative
};
