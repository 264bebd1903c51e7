#pragma once

#include "data/tables/common/change_stamp.h"

/// A file kept below the folder linkedfiles, and the supplier's document that it may show.
struct LinkedFile : ChangeStamp {
  FIELDS(LinkedFile);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(kurzname, 30);  // supplier's short name, or "Kundenbild", "Glasbild1", "Glasbild2"
  TEXT_FIELD(bem, 200);  // remark
  TEXT_FIELD(pathfile, 254);  // where the file came from
  TEXT_FIELD(linkfile, 254);  // the kept copy: year, month and file name
  INT_FIELD(filetype, 2);  // 1 other, 2 text, 3 picture, 4 document, 5 workbook, 6 PDF, 7 web page, 8 sound
  DATE_FIELD(datum);
  TEXT_FIELD(zeit, 8);

  BOOL_FIELD(lfs);  // a supplier's document, described by the fields below
  TEXT_FIELD(lfskenn, 30);  // kind of document
  TEXT_FIELD(lfsart, 30);  // goods kind
  TEXT_FIELD(lfsnum, 30);  // its number
  DATE_FIELD(lfsdatum);  // its date
  TEXT_FIELD(lfsintern, 30);  // the shop's own number for it
  TEXT_FIELD(kundnr, 60);  // the shop's customer number at the supplier
  TEXT_FIELD(nambeidiv, 60);  // the name of a supplier who has no record
  MEMO_FIELD(liefbem);
  INT_FIELD(brille, 1);  // pair of spectacles
  TEXT_FIELD(seite, 1);  // "R" or "L" for a single lens
  INT_FIELD(lfsstk, 6);  // pieces
  DECIMAL_FIELD(lfsek, 12, 2);  // net amount before the bonus
  DECIMAL_FIELD(lfsbonus, 6, 2);  // in percent
  DECIMAL_FIELD(lfsnetto, 12, 2);  // net amount after it
  DECIMAL_FIELD(lfsbtto, 12, 2);  // gross amount
  DATE_FIELD(lfsbezbis);  // due date
  DATE_FIELD(lfsbezdat);  // payment date
  BOOL_FIELD(einzug);  // paid by direct debit
  INT_FIELD(skonto0101, 3);  // first cash discount: days and percent
  DECIMAL_FIELD(skonto0102, 5, 2);
  INT_FIELD(skonto0201, 3);  // second cash discount
  DECIMAL_FIELD(skonto0202, 5, 2);

  // The gross amount split over four accounts, and the sum of the shares.
  TEXT_FIELD(lfsart01, 30);
  TEXT_FIELD(lfsart02, 30);
  TEXT_FIELD(lfsart03, 30);
  TEXT_FIELD(lfsart04, 30);
  TEXT_FIELD(lfskonto01, 10);
  TEXT_FIELD(lfskonto02, 10);
  TEXT_FIELD(lfskonto03, 10);
  TEXT_FIELD(lfskonto04, 10);
  DECIMAL_FIELD(lfsbtto01, 12, 2);
  DECIMAL_FIELD(lfsbtto02, 12, 2);
  DECIMAL_FIELD(lfsbtto03, 12, 2);
  DECIMAL_FIELD(lfsbtto04, 12, 2);
  DECIMAL_FIELD(lfsbttoges, 12, 2);

  DEFAULT(datum, today());
  ORDER(by_kd_nr, kd_nr, kurzname);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kurzname, kurzname, datum);
  ORDER(by_lfsdatum, lfsdatum);
};
