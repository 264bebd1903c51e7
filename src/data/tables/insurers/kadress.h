#pragma once

#include "data/table.h"

/// The health insurers.
struct Kadress {
  TABLE(Kadress, "kadress");
  TEXT_FIELD(kasse, 50);  // key
  TEXT_FIELD(kassnum, 60);  // insurer's number
  TEXT_FIELD(name, 50);  // short name
  TEXT_FIELD(bezintern, 100);  // shown in place of the key
  TEXT_FIELD(kassenart, 100);  // group
  TEXT_FIELD(artcode, 10);  // its code
  INT_FIELD(kr_nr, 6);  // its position
  TEXT_FIELD(land, 50);  // name within the group
  TEXT_FIELD(landcode, 10);
  INT_FIELD(zeignummer, 6);  // position within the group
  TEXT_FIELD(kasse_nw, 50);
  TEXT_FIELD(artcode_nw, 10);
  TEXT_FIELD(kassgrupp, 10);  // "RVO" or "VDAK"
  MEMO_FIELD(bem);
  INT_FIELD(xmem, 1);

  // The main address, and the invoice address (p)
  TEXT_FIELD(titel1, 40);
  TEXT_FIELD(titel2, 40);
  TEXT_FIELD(pname01, 40);
  TEXT_FIELD(pname02, 40);
  TEXT_FIELD(strasse, 35);
  TEXT_FIELD(pstrasse, 35);
  TEXT_FIELD(postfach, 20);
  TEXT_FIELD(ppostfach, 20);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(pplz, 10);
  TEXT_FIELD(ort, 50);
  TEXT_FIELD(port, 50);
  TEXT_FIELD(telnum, 35);
  TEXT_FIELD(ptelnum, 35);
  TEXT_FIELD(faxnum, 35);
  TEXT_FIELD(pfaxnum, 35);
  TEXT_FIELD(internet, 100);
  TEXT_FIELD(pinternet, 100);
  TEXT_FIELD(email, 100);
  TEXT_FIELD(pemail, 100);

  // Billing
  TEXT_FIELD(ber1, 60);  // invoice layout of each claim form
  TEXT_FIELD(ber2, 60);
  TEXT_FIELD(ber3, 60);
  TEXT_FIELD(ber4, 60);
  TEXT_FIELD(ber5, 60);
  TEXT_FIELD(ber6, 60);
  TEXT_FIELD(ber7, 60);
  TEXT_FIELD(ber8, 60);
  TEXT_FIELD(ber9, 60);
  TEXT_FIELD(liste, 60);  // layout of the claim list
  TEXT_FIELD(deckblatt, 60);  // of the cover sheet
  BOOL_FIELD(makeelda);  // billed electronically
  BOOL_FIELD(elda);
  BOOL_FIELD(modus);  // billed on net amounts
  TEXT_FIELD(str, 2);  // ELDA code of the responsible carrier
  TEXT_FIELD(uvst, 2);  // of the receiving carrier
  TEXT_FIELD(bl, 1);  // federal state
  TEXT_FIELD(uid, 11);  // VAT number
  TEXT_FIELD(ko_num, 30);
  INT_FIELD(sbalter, 2);  // age from which the deductible applies
  INT_FIELD(cr39alt, 2);  // age limit for plastic lenses
  INT_FIELD(f36alter, 2);  // for children's frames
  DECIMAL_FIELD(hochbetrag, 12, 2);  // maximum amount
  INT_FIELD(etianz, 3);
  TEXT_FIELD(versgru01, 60);  // insurance groups: three characters of code, then the name
  TEXT_FIELD(versgru02, 60);
  TEXT_FIELD(versgru03, 60);
  TEXT_FIELD(versgru04, 60);
  TEXT_FIELD(versgru05, 60);
  TEXT_FIELD(versgru06, 60);
  TEXT_FIELD(versgru07, 60);
  TEXT_FIELD(versgru08, 60);
  TEXT_FIELD(versgru09, 60);
  TEXT_FIELD(versgru10, 60);
  TEXT_FIELD(versgru11, 60);
  TEXT_FIELD(tarkenn12, 20);  // German contract of spectacle and lens claims
  TEXT_FIELD(tarkenn14, 20);  // of hearing-aid claims
  TEXT_FIELD(tarkenn14r, 20);
  TEXT_FIELD(tarki14, 20);
  TEXT_FIELD(tarki14r, 20);
  TEXT_FIELD(tarwho4, 20);

  ORDER(by_kasse, kasse);
  ORDER(by_kassnum, kassnum);
  ORDER(by_kr_nr, kr_nr, zeignummer);
  ORDER(by_zeignummer, zeignummer);
};
REGISTER_TABLE(Kadress);
