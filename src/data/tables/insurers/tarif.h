#pragma once

#include "data/tables/common/change_stamp.h"

/// The tariff positions of the insurers, as the update service delivers them.
struct TarifFields : ChangeStamp {
  FIELDS(TarifFields);
  TEXT_FIELD(t_kasse, 50);  // `kadress.kasse`
  TEXT_FIELD(tarif_nr, 30);  // "TESTTARIF": the west tariffs have been merged
  TEXT_FIELD(pos_nr, 30);
  DECIMAL_FIELD(netto, 12, 2);
  DECIMAL_FIELD(brutto, 12, 2);
  DECIMAL_FIELD(t_mwst, 12, 2);  // gross minus net
  DECIMAL_FIELD(hochbetr, 12, 2);  // maximum amount
  TEXT_FIELD(geltung, 254);  // validity and description
  TEXT_FIELD(text, 100);  // copy of `geltung`
  TEXT_FIELD(t_sb, 10);
  TEXT_FIELD(art, 10);
  TEXT_FIELD(vb, 10);
};

struct Tarif : TarifFields {
  TABLE(Tarif, "tarif");
  ORDER(by_tarif, t_kasse, tarif_nr);
};
REGISTER_TABLE(Tarif);

/// The tariffs as they were before the west tariffs were merged in.
struct Tarifsave : TarifFields {
  OPTIONAL_TABLE(Tarifsave, "tarifsave");
};
REGISTER_TABLE(Tarifsave);

/// `zelto\tarif_west.dbf` in the data folder, and the tariff files "<key>.dbf" of a folder: read only.
struct TarifWest : TarifFields {
  FIELDS(TarifWest);
};
