#pragma once

#include "data/tables/stock/catalogue_fields.h"

/// The catalogue of ear moulds.
struct Otoartik : CatalogueFields {
  TABLE(Otoartik, "otoartik");
  TEXT_FIELD(kkposnr, 25);  // insurers' position number
  TEXT_FIELD(bez, 80);  // designation
  TEXT_FIELD(se_lief, 30);  // laboratory
  TEXT_FIELD(se_art, 40);
  TEXT_FIELD(se_form, 40);
  TEXT_FIELD(se_mat, 40);  // material
  TEXT_FIELD(se_sond, 40);  // extra
  TEXT_FIELD(se_farbe, 40);
  TEXT_FIELD(se_vent, 40);  // venting
  TEXT_FIELD(se_horn, 40);
  TEXT_FIELD(se_oberfl, 40);  // surface
  TEXT_FIELD(se_zapfl, 40);  // canal length
  TEXT_FIELD(se_cersch, 40);  // cerumen protection
  TEXT_FIELD(se_schall, 40);  // sound tube
  TEXT_FIELD(se_glitter, 40);
  TEXT_FIELD(se_muster, 40);  // pattern
  TEXT_FIELD(se_hoerer, 40);  // receiver
  TEXT_FIELD(se_system, 40);
  DECIMAL_FIELD(vk_preis, 12, 2);
  TEXT_FIELD(pdffile, 100);  // data sheet in the folder Pdf/Unterlagen

  KEY(art_nr);
  ORDER(by_kkposnr, kkposnr);
  ORDER(by_bez, bez);
  ORDER(by_se_lief, se_lief);
  ORDER(by_se_form, se_form);
  ORDER(by_se_mat, se_mat);
  ORDER(by_se_vent, se_vent);
  ORDER(by_se_horn, se_horn);
  ORDER(by_se_sond, se_sond);
  ORDER(by_vk_preis, vk_preis);
};
REGISTER_TABLE(Otoartik);
