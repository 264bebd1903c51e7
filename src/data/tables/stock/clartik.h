#pragma once

#include "data/tables/stock/catalogue_fields.h"
#include "data/tables/stock/goods_fields.h"

/// The catalogue of contact lenses.
struct Clartik : CatalogueFields, GoodsFields, LensParameters {
  TABLE(Clartik, "clartik");
  TEXT_FIELD(clart, 40);  // lens kind
  TEXT_FIELD(bas3, 10);
  TEXT_FIELD(bas4, 10);
  TEXT_FIELD(exc2, 10);
  TEXT_FIELD(exc3, 10);
  TEXT_FIELD(exc4, 10);
  TEXT_FIELD(nth, 10);  // near zone
  TEXT_FIELD(articleid, 60);  // identifiers in the catalogue portal
  TEXT_FIELD(companyid, 60);
  TEXT_FIELD(pdffile, 100);  // data sheet in the folder Pdf/Unterlagen
  TEXT_FIELD(bmpfile, 200);  // picture, relative to the program folder

  // The trial lens.
  TEXT_FIELD(pclart, 40);
  TEXT_FIELD(peinheit, 20);
  TEXT_FIELD(pbez, 80);
  DECIMAL_FIELD(pvk_preis, 12, 2);

  KEY(art_nr);
  ORDER(by_vk_preis, vk_preis);
};
REGISTER_TABLE(Clartik);
