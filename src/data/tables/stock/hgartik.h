#pragma once

#include "data/tables/stock/catalogue_fields.h"
#include "data/tables/stock/hearing_aid_article.h"

/// The catalogue of hearing aids.
struct Hgartik : CatalogueFields, HearingAidArticle {
  TABLE(Hgartik, "hgartik");
  KEY(art_nr);
};
REGISTER_TABLE(Hgartik);
