#pragma once

#include "data/table.h"

/// Name and prices of an article that is sold by quantity: in the stock, in a catalogue and on its label.
struct GoodsFields {
  FIELDS(GoodsFields);
  TEXT_FIELD(handler, 30);  // supplier's short name
  TEXT_FIELD(erzeuger, 40);  // maker
  TEXT_FIELD(gruppe, 40);  // goods group, lens group or product group
  TEXT_FIELD(kurznam, 10);  // the goods group's short name
  TEXT_FIELD(artikel, 80);  // article name or product family
  TEXT_FIELD(bez, 80);  // designation
  TEXT_FIELD(einheit, 20);  // pack unit
  TEXT_FIELD(ml, 10);  // content of a care product
  DECIMAL_FIELD(vk_preis, 12, 2);  // sale price
  DECIMAL_FIELD(ek_preis, 12, 2);  // purchase price

  ORDER(by_artikel, artikel, bez);
  ORDER(by_bez, bez);
  ORDER(by_gruppe, gruppe, artikel);
  ORDER(by_handler, handler);
  ORDER(by_erzeuger, erzeuger);
};

/// The parameters of a contact lens, as texts.
struct LensParameters {
  FIELDS(LensParameters);
  INT_FIELD(kat_nr, 10);  // in the stock: `clartik.art_nr`; in the catalogue: `clarten.kat_nr`
  TEXT_FIELD(bas1, 10);  // base curves
  TEXT_FIELD(bas2, 10);
  TEXT_FIELD(sta, 10);  // sphere
  TEXT_FIELD(cyl, 10);
  TEXT_FIELD(ax, 10);
  TEXT_FIELD(dur, 10);  // diameter
  TEXT_FIELD(exc, 10);  // eccentricity
  TEXT_FIELD(add, 10);
  TEXT_FIELD(prisma, 20);
  TEXT_FIELD(mat, 40);  // material
  TEXT_FIELD(farbe, 40);
};
