#pragma once

#include "data/tables/common/change_stamp.h"

/// The centration data of one pair of a spectacle order. Lengths are millimetres.
struct Fsgdaten : ChangeStamp {
  TABLE(Fsgdaten, "fsgdaten");
  INT_FIELD(fsg_id, 10);
  INT_FIELD(filiale, 3);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(brille, 1);  // pair
  INT_FIELD(art_nr, 10);  // stock frame
  TEXT_FIELD(firm_nam, 50);  // supplier
  TEXT_FIELD(unfirm_nam, 50);  // brand line
  TEXT_FIELD(fa_modell, 50);
  TEXT_FIELD(fa_farbe, 50);
  TEXT_FIELD(fa_grosse, 20);  // size, "52/40-18"
  TEXT_FIELD(fa_art, 30);  // kind
  TEXT_FIELD(fa_mat, 50);  // material
  TEXT_FIELD(fsgarte, 50);  // type
  TEXT_FIELD(fsggend, 30);  // gender
  TEXT_FIELD(fsgmode, 30);  // fashion
  TEXT_FIELD(fsgalte, 30);  // age group
  DECIMAL_FIELD(fsgbreite, 6, 1);  // lens width
  DECIMAL_FIELD(fsghohe, 6, 1);  // lens height
  DECIMAL_FIELD(fsgazg, 6, 1);  // distance between the lenses
  DECIMAL_FIELD(fsgkbreite, 6, 1);  // the same as box measure
  DECIMAL_FIELD(fsgkhohe, 6, 1);
  DECIMAL_FIELD(fsgkazg, 6, 1);
  DECIMAL_FIELD(fsgpdr, 6, 1);
  DECIMAL_FIELD(fsgpdl, 6, 1);
  DECIMAL_FIELD(fsgehr, 6, 1);  // fitting height
  DECIMAL_FIELD(fsgehl, 6, 1);
  DECIMAL_FIELD(korrpdr, 6, 2);  // corrected PD
  DECIMAL_FIELD(korrpdl, 6, 2);
  DECIMAL_FIELD(fsgink, 6, 1);  // tilt in degrees
  DECIMAL_FIELD(fsgsbw, 6, 1);  // face-form angle
  DECIMAL_FIELD(fsghsa, 6, 1);  // vertex distance
  DECIMAL_FIELD(fsgbasis, 6, 2);  // base curve
  INT_FIELD(formnum, 4);  // shape number
  MEMO_FIELD(formfdaten);  // shape
  TEXT_FIELD(tracornahe, 1);  // "N" rectangle, "A" approximate shape, "T" traced
  DECIMAL_FIELD(diar, 6, 1);  // lens diameter
  DECIMAL_FIELD(dial, 6, 1);
  DECIMAL_FIELD(diardez, 6, 1);  // decentration
  DECIMAL_FIELD(dialdez, 6, 1);
  INT_FIELD(glasart, 1);  // 1 single vision, 2 progressive, 3 bifocal
  INT_FIELD(prognum, 1);  // zone: 1 long, 2 medium, 3 short, 4 other
  DECIMAL_FIELD(proglangr, 6, 1);  // progression length
  DECIMAL_FIELD(proglangl, 6, 1);
  DECIMAL_FIELD(insetr, 6, 1);
  DECIMAL_FIELD(insetl, 6, 1);
  INT_FIELD(toptogeth, 6);  // offset of the drawing over the photo, in pixels
  INT_FIELD(lefttogeth, 6);

  KEY(fsg_id);

  ORDER(by_lf_nr, lf_nr, brille);
  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Fsgdaten);
