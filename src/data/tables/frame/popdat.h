#pragma once

#include "data/table.h"

/// The shop's selection lists, one to a column: entry k of every list stands in record k, and record 1 is the default.
/// Fields set together without a gap are a list and its companions.
struct Popdat {
  TABLE(Popdat, "popdat");
  TEXT_FIELD(anrede, 30);  // salutations; entries 1 and 2 stand for male and female

  TEXT_FIELD(titel, 40);  // academic titles

  TEXT_FIELD(kennung, 40);  // customer marks

  TEXT_FIELD(beruf, 60);  // professions

  TEXT_FIELD(hobby, 60);

  TEXT_FIELD(land, 40);  // countries

  TEXT_FIELD(doctfach, 60);  // doctors' specialities

  TEXT_FIELD(verkpos, 60);  // staff positions

  TEXT_FIELD(telwahl, 30);  // kinds of telephone number

  TEXT_FIELD(akstatus, 40);  // statuses of active orders: 1 newly listed, 2 lenses ordered

  TEXT_FIELD(br_art, 20);  // spectacle kinds
  TEXT_FIELD(br_text, 60);

  TEXT_FIELD(einheit, 20);  // units

  TEXT_FIELD(linsenart, 40);  // contact-lens kinds

  TEXT_FIELD(clkontrbem, 80);  // kinds of contact-lens control

  TEXT_FIELD(pflege, 100);  // care systems

  TEXT_FIELD(retour, 30);  // statuses of hearing aids

  TEXT_FIELD(vorlagbem, 80);  // headings of customer documents

  TEXT_FIELD(bestart, 30);  // order channels of ear moulds

  TEXT_FIELD(einkaufsg, 40);  // purchasing associations

  TEXT_FIELD(fsgartkurz, 10);  // frame kinds: code in the stock
  TEXT_FIELD(fsgarte, 40);
  TEXT_FIELD(fa_art, 10);  // code in frame data
  TEXT_FIELD(fatxt_art, 40);

  TEXT_FIELD(fsgmatkurz, 10);  // frame materials: code in the stock
  TEXT_FIELD(fsgmat, 40);

  TEXT_FIELD(fa_gend, 10);  // frame gender
  TEXT_FIELD(fatxt_gend, 40);

  TEXT_FIELD(fa_mode, 10);  // fashion lines
  TEXT_FIELD(fatxt_mode, 40);

  TEXT_FIELD(fa_mate, 10);  // frame materials: code in frame data
  TEXT_FIELD(fatxt_mate, 40);

  TEXT_FIELD(fa_alte, 10);  // age groups
  TEXT_FIELD(fatxt_alte, 40);

  TEXT_FIELD(faartklasf, 10);  // article classes of frames
  TEXT_FIELD(faarttext, 40);

  TEXT_FIELD(faartklass, 10);  // article classes of the other stocks
  TEXT_FIELD(faartstext, 40);

  TEXT_FIELD(refart, 40);  // refraction kinds

  TEXT_FIELD(refmit, 40);  // refraction methods

  TEXT_FIELD(karbem, 80);  // remarks on refraction values

  TEXT_FIELD(eyepress, 50);  // ways of measuring the eye pressure

  TEXT_FIELD(aidruck, 20);  // eye pressures

  // Findings of the eye, each a list of its own.
  TEXT_FIELD(perrla, 80);  // pupil reaction
  TEXT_FIELD(cover, 80);  // cover test
  TEXT_FIELD(farb, 80);  // colour vision
  TEXT_FIELD(amsler, 80);
  TEXT_FIELD(mot, 80);  // motility
  TEXT_FIELD(voab, 80);  // anterior segment
  TEXT_FIELD(brmed, 80);  // refractive media
  TEXT_FIELD(kammer, 80);  // anterior chamber
  TEXT_FIELD(hohau, 80);  // cornea

  TEXT_FIELD(t_art, 80);  // appointment kinds
  MEMO_FIELD(t_ermem);  // the kind's SMS text
  TEXT_FIELD(t_artgrupp, 80);  // the kind's group

  TEXT_FIELD(t_artb, 80);  // appointment kinds of spectacle orders

  TEXT_FIELD(t_artc, 80);  // ... of contact-lens orders

  TEXT_FIELD(t_arth, 80);  // ... of hearing-aid orders

  TEXT_FIELD(t_gruppe, 80);  // appointment groups

  TEXT_FIELD(t_ort, 80);  // appointment places
  TEXT_FIELD(t_color, 10);  // the place's colour number

  TEXT_FIELD(t_status, 80);  // appointment statuses

  TEXT_FIELD(w_art, 30);  // units of repetition

  TEXT_FIELD(magruppe, 200);  // staff groups of the planner

  TEXT_FIELD(worktime, 30);  // kinds of marked working time
  INT_FIELD(workstamp, 3);  // their weight in percent

  TEXT_FIELD(buchtext, 60);  // cash-book texts
  TEXT_FIELD(buchktnr, 10);  // account
  TEXT_FIELD(buchgktnr, 10);  // contra account
  TEXT_FIELD(buchcode, 10);  // booking code
  TEXT_FIELD(steuercode, 10);  // tax code

  TEXT_FIELD(kkstatus, 5);  // statuses of insurer claims
  TEXT_FIELD(statustext, 60);

  TEXT_FIELD(kkversgr, 60);  // insurance groups: three-character code and description

  TEXT_FIELD(kkbem, 200);  // remarks on claims
  INT_FIELD(art, 3);  // the claim form they belong to

  TEXT_FIELD(scheinart, 40);  // kinds of insurance voucher

  TEXT_FIELD(zszahlart, 40);  // how invoices are settled

  TEXT_FIELD(liefschart, 30);  // kinds of supplier document

  TEXT_FIELD(liefware, 30);  // goods kinds of supplier documents
  TEXT_FIELD(liefkonto, 10);  // their account

  TEXT_FIELD(abozahl, 60);  // payment terms of subscriptions

  TEXT_FIELD(abobora, 60);  // care services of subscriptions
  DECIMAL_FIELD(abobetr, 12, 2);  // subscription price
  DECIMAL_FIELD(abobetrn, 12, 2);  // normal price
  TEXT_FIELD(briorli, 3);  // "BRI" spectacles, "LI" contact lenses

  TEXT_FIELD(nachko, 60);  // follow-up controls of subscriptions
  DECIMAL_FIELD(nachbetr, 12, 2);  // subscription price
  DECIMAL_FIELD(nachbetrn, 12, 2);  // normal price
  TEXT_FIELD(briorliko, 3);  // "BRI" or "LI"

  TEXT_FIELD(internet, 254);  // what the main window's link pictures open, by record number
};
REGISTER_TABLE(Popdat);
