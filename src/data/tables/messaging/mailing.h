#pragma once

#include "data/table.h"

/// The criteria that a recipient filter offers. Delivered; no function writes it.
struct Mailing {
  TABLE(Mailing, "mailing");
  TEXT_FIELD(text, 100);  // caption, by which a filter row finds its criterion
  TEXT_FIELD(filter_id, 20);
  TEXT_FIELD(feld, 200);  // the field expression over St, br, aufpreis, cl and hg
  TEXT_FIELD(feld2, 200);  // a second one, linked by dm_log
  TEXT_FIELD(art, 20);  // kind of value: text, integer, dioptrie, datum, monat, cvalue, nvalue, table
  TEXT_FIELD(dbwo, 200);  // examples, the start of their range, or the table that has them
  TEXT_FIELD(dbfeld, 50);  // the end of the range, or the table's column
  TEXT_FIELD(dm_step, 20);
  TEXT_FIELD(dm_log, 10);  // ".AND." or ".OR."
  TEXT_FIELD(dm_fuer, 20);  // the preselection: "allgemein", "brillen", "linsen", "hörgeräte"

  ORDER(by_text, text);
};
REGISTER_TABLE(Mailing);
