#pragma once

#include "data/table.h"

/// The template of the table in which the desktop lays out one action's audiograms as text cells: one row for each
/// curve, tone rows before speech rows. A tone cell is "35:AA", a speech cell "65:80:AA"; the pictogram columns name
/// the picture of each symbol code and side.
struct Aktuellesaudiogramm {
  TABLE(Aktuellesaudiogramm, "aktuellesaudiogramm");
  TEXT_FIELD(reton125, 10);
  TEXT_FIELD(reton187, 10);
  TEXT_FIELD(reton250, 10);
  TEXT_FIELD(reton375, 10);
  TEXT_FIELD(reton500, 10);
  TEXT_FIELD(reton750, 10);
  TEXT_FIELD(reton1000, 10);
  TEXT_FIELD(reton1500, 10);
  TEXT_FIELD(reton2000, 10);
  TEXT_FIELD(reton3000, 10);
  TEXT_FIELD(reton4000, 10);
  TEXT_FIELD(reton6000, 10);
  TEXT_FIELD(reton8000, 10);
  TEXT_FIELD(liton125, 10);
  TEXT_FIELD(liton187, 10);
  TEXT_FIELD(liton250, 10);
  TEXT_FIELD(liton375, 10);
  TEXT_FIELD(liton500, 10);
  TEXT_FIELD(liton750, 10);
  TEXT_FIELD(liton1000, 10);
  TEXT_FIELD(liton1500, 10);
  TEXT_FIELD(liton2000, 10);
  TEXT_FIELD(liton3000, 10);
  TEXT_FIELD(liton4000, 10);
  TEXT_FIELD(liton6000, 10);
  TEXT_FIELD(liton8000, 10);
  TEXT_FIELD(bemerkung, 60);  // the template's own columns
  TEXT_FIELD(kurvetext, 60);
  TEXT_FIELD(spre01, 14);
  TEXT_FIELD(spre02, 14);
  TEXT_FIELD(spre03, 14);
  TEXT_FIELD(spre04, 14);
  TEXT_FIELD(spre05, 14);
  TEXT_FIELD(spre06, 14);
  TEXT_FIELD(spli01, 14);
  TEXT_FIELD(spli02, 14);
  TEXT_FIELD(spli03, 14);
  TEXT_FIELD(spli04, 14);
  TEXT_FIELD(spli05, 14);
  TEXT_FIELD(spli06, 14);
  TEXT_FIELD(spbin01, 14);
  TEXT_FIELD(spbin02, 14);
  TEXT_FIELD(spbin03, 14);
  TEXT_FIELD(spbin04, 14);
  TEXT_FIELD(spbin05, 14);
  TEXT_FIELD(spbin06, 14);
  TEXT_FIELD(ton_or_sp, 3);  // "TON" or "SP"
  TEXT_FIELD(kurve, 10);
  TEXT_FIELD(bitmapre, 40);
  TEXT_FIELD(bitmapli, 40);
  TEXT_FIELD(bitmapbin, 40);
  TEXT_FIELD(noanswerre, 40);
  TEXT_FIELD(noanswerli, 40);
  TEXT_FIELD(noanswerbin, 40);
  TEXT_FIELD(nichtmesre, 40);
  TEXT_FIELD(nichtmesli, 40);
  TEXT_FIELD(nichtmesbin, 40);
  TEXT_FIELD(maskre, 40);
  TEXT_FIELD(maskli, 40);
  TEXT_FIELD(maskbin, 40);
  TEXT_FIELD(masknore, 40);
  TEXT_FIELD(masknoli, 40);
  TEXT_FIELD(masknobin, 40);
  TEXT_FIELD(manomessre, 40);
  TEXT_FIELD(manomessli, 40);
  TEXT_FIELD(manomessbin, 40);
};
REGISTER_TABLE(Aktuellesaudiogramm);
