#pragma once

#include "data/table.h"

/// The fitting report of a hearing-aid order.
struct Anpasd {
  TABLE(Anpasd, "anpasd");
  INT_FIELD(lf_nr, 10);
  BOOL_FIELD(verll);  // kind of fitting: air and bone conduction, behind and in the ear, CROS, BiCROS
  BOOL_FIELD(verkl);
  BOOL_FIELD(verhdo);
  BOOL_FIELD(verido);
  BOOL_FIELD(vercros);
  BOOL_FIELD(verbicros);
  TEXT_FIELD(anhoerr, 160);  // device
  TEXT_FIELD(anhoerl, 160);
  TEXT_FIELD(anster, 40);  // control position
  TEXT_FIELD(anstel, 40);
  TEXT_FIELD(anpotir, 60);  // trimmer settings
  TEXT_FIELD(anpotil, 60);

  // Ear moulds
  TEXT_FIELD(anotor, 150);
  TEXT_FIELD(anotol, 150);
  BOOL_FIELD(anse);
  BOOL_FIELD(aniopl);
  BOOL_FIELD(anmulde);
  BOOL_FIELD(anhart);
  BOOL_FIELD(anweich);
  BOOL_FIELD(anhorn);
  BOOL_FIELD(anoffen);
  TEXT_FIELD(antxthorn, 60);
  TEXT_FIELD(ansonst, 150);
  TEXT_FIELD(anzusbohr, 130);  // vent bore

  // Speech understanding in the free field, in percent
  TEXT_FIELD(frohhr, 6);  // unaided
  TEXT_FIELD(frohhl, 6);
  TEXT_FIELD(frohhbeid, 6);
  TEXT_FIELD(frmithr, 6);  // aided
  TEXT_FIELD(frmithl, 6);
  TEXT_FIELD(frmitbeid, 6);
  TEXT_FIELD(frhoerar, 6);  // gain
  TEXT_FIELD(frhoeral, 6);
  TEXT_FIELD(frhoerab, 6);
  BOOL_FIELD(freinohr);  // measured in noise with one device
  BOOL_FIELD(frmitgr);  // its side
  BOOL_FIELD(frmitgl);
  BOOL_FIELD(frbeidohr);  // with two
  TEXT_FIELD(frnutz1, 6);
  TEXT_FIELD(frnutz2, 6);
  TEXT_FIELD(frnutz3, 6);
  TEXT_FIELD(frnutz4, 6);
  TEXT_FIELD(frhoerb, 6);  // gain in noise
  TEXT_FIELD(ortdat, 80);  // place and date

  // The statutory criteria
  BOOL_FIELD(folge1a);
  BOOL_FIELD(folge1b);
  BOOL_FIELD(folge1c);
  BOOL_FIELD(folge2a);
  BOOL_FIELD(folge2b);
  BOOL_FIELD(folge2c);
  BOOL_FIELD(folge2d);
  BOOL_FIELD(folge3a);
  BOOL_FIELD(folge3b);
  BOOL_FIELD(folge3c);
  BOOL_FIELD(folge3d);
  BOOL_FIELD(folge4);
  BOOL_FIELD(folge5);
  BOOL_FIELD(folge7);
  MEMO_FIELD(invivbem);  // on the in-vivo measurement

  // Four devices compared
  TEXT_FIELD(hgwahl1, 60);
  TEXT_FIELD(hgwahl2, 60);
  TEXT_FIELD(hgwahl3, 60);
  TEXT_FIELD(hgwahl4, 60);
  TEXT_FIELD(vak1r, 10);  // measuring-box values
  TEXT_FIELD(vak1l, 10);
  TEXT_FIELD(vak2r, 10);
  TEXT_FIELD(vak2l, 10);
  TEXT_FIELD(vak3r, 10);
  TEXT_FIELD(vak3l, 10);
  TEXT_FIELD(vak4r, 10);
  TEXT_FIELD(vak4l, 10);
  TEXT_FIELD(lamax1r, 10);
  TEXT_FIELD(lamax1l, 10);
  TEXT_FIELD(lamax2r, 10);
  TEXT_FIELD(lamax2l, 10);
  TEXT_FIELD(lamax3r, 10);
  TEXT_FIELD(lamax3l, 10);
  TEXT_FIELD(lamax4r, 10);
  TEXT_FIELD(lamax4l, 10);
  TEXT_FIELD(compr1r, 10);
  TEXT_FIELD(compr1l, 10);
  TEXT_FIELD(compr2r, 10);
  TEXT_FIELD(compr2l, 10);
  TEXT_FIELD(compr3r, 10);
  TEXT_FIELD(compr3l, 10);
  TEXT_FIELD(compr4r, 10);
  TEXT_FIELD(compr4l, 10);
  TEXT_FIELD(tb1r, 10);
  TEXT_FIELD(tb1l, 10);
  TEXT_FIELD(tb2r, 10);
  TEXT_FIELD(tb2l, 10);
  TEXT_FIELD(tb3r, 10);
  TEXT_FIELD(tb3l, 10);
  TEXT_FIELD(tb4r, 10);
  TEXT_FIELD(tb4l, 10);
  TEXT_FIELD(spver1, 6);  // speech understanding
  TEXT_FIELD(spver2, 6);
  TEXT_FIELD(spver3, 6);
  TEXT_FIELD(spver4, 6);

  ORDER(by_lf_nr, lf_nr);
  ONE_RECORD_PER(lf_nr);
};
REGISTER_TABLE(Anpasd);
