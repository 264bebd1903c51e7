#pragma once

#include "data/tables/stock/catalogue_fields.h"
#include "data/tables/stock/hearing_aid_fields.h"

/// The catalogue of hearing aids.
struct Hgartik : CatalogueFields, HearingAidFields {
  TABLE(Hgartik, "hgartik");
  KEY(art_nr);
};
REGISTER_TABLE(Hgartik);
