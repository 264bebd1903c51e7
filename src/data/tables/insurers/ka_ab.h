#pragma once

#include "data/tables/common/change_stamp.h"

/// Claims against health insurers.
struct KaAb : ChangeStamp {
  TABLE(KaAb, "ka_ab");
  INT_FIELD(ka_ab_id, 10);
  INT_FIELD(lf_nr, 10);  // 0: no order
  INT_FIELD(filiale, 3);
  INT_FIELD(formular, 2);  // 1 to 3 the order kind, 4 to 9 their further forms
  TEXT_FIELD(status, 3);
  TEXT_FIELD(scheinart, 40);  // kind of voucher
  TEXT_FIELD(monat, 20);  // billing period, "01_JÄNNER"
  INT_FIELD(jahr, 4);
  DATE_FIELD(datum);  // voucher taken over
  DATE_FIELD(vodatum);  // prescribed
  DATE_FIELD(abgabdat);  // handed over
  INT_FIELD(vpnrarzt, 6);
  TEXT_FIELD(kkbem, 254);  // remark
  TEXT_FIELD(legs, 20);  // kind of tariff
  TEXT_FIELD(legstxt, 60);
  TEXT_FIELD(bewnr, 8);  // approval number
  INT_FIELD(vorz, 1);  // not 0: counts negative
  TEXT_FIELD(reha1, 4);  // branch of cost accounting
  TEXT_FIELD(reha2, 4);
  TEXT_FIELD(kasse, 50);  // insurer
  TEXT_FIELD(gruppe, 60);  // insurer's number or insurance group
  TEXT_FIELD(rechnr, 10);  // invoice number; empty until billed
  DATE_FIELD(rechdat);

  // The insured person (ka), and the main insured person (m) unless they are the same
  BOOL_FIELD(selbsver);
  INT_FIELD(kagesch, 1);
  INT_FIELD(mgesch, 1);
  TEXT_FIELD(kaname, 50);
  TEXT_FIELD(kavorname, 50);
  TEXT_FIELD(kastrasse, 50);
  TEXT_FIELD(kaort, 50);
  TEXT_FIELD(mname, 50);
  TEXT_FIELD(mvorname, 50);
  TEXT_FIELD(mstrasse, 50);
  TEXT_FIELD(mort, 50);
  TEXT_FIELD(kaplz, 10);
  TEXT_FIELD(mplz, 10);
  TEXT_FIELD(kavers_nr, 20);
  TEXT_FIELD(mvers_nr, 20);
  DATE_FIELD(kagebdat);
  DATE_FIELD(mgebdat);
  TEXT_FIELD(kasgebdat, 10);  // birth date as text
  TEXT_FIELD(msgebdat, 10);

  // The prescription
  TEXT_FIELD(kaferne, 1);  // "F": distance glasses
  DECIMAL_FIELD(kafspwr, 7, 2);  // sphere, then cylinder
  DECIMAL_FIELD(kafspwl, 7, 2);
  DECIMAL_FIELD(kafzlwr, 7, 2);
  DECIMAL_FIELD(kafzlwl, 7, 2);
  DECIMAL_FIELD(kaaddwr, 7, 2);
  TEXT_FIELD(kanahe, 1);  // "N": near glasses
  DECIMAL_FIELD(kanspwr, 7, 2);
  DECIMAL_FIELD(kanspwl, 7, 2);
  DECIMAL_FIELD(kanzlwr, 7, 2);
  DECIMAL_FIELD(kanzlwl, 7, 2);

  // Amounts
  DECIMAL_FIELD(btto, 12, 2);  // gross
  DECIMAL_FIELD(ntto, 12, 2);  // net
  DECIMAL_FIELD(mwst, 12, 2);  // VAT
  INT_FIELD(mwstsatz, 2);
  INT_FIELD(sb, 1);  // kind of deductible, 1 to 4
  DECIMAL_FIELD(sbsum, 12, 2);  // deductible
  DECIMAL_FIELD(usbsum, 12, 2);  // its VAT
  DECIMAL_FIELD(za_betrag, 12, 2);  // insurer's share
  DECIMAL_FIELD(nza_betrag, 12, 2);  // net
  DECIMAL_FIELD(uza_betrag, 12, 2);  // its VAT
  INT_FIELD(rabproz, 2);  // discount in percent
  DECIMAL_FIELD(rabbetrag, 12, 2);
  DECIMAL_FIELD(aufzahl01, 12, 2);  // top-up payment
  DECIMAL_FIELD(aufzahl02, 12, 2);

  // European health-insurance card
  TEXT_FIELD(lkz, 3);  // country
  TEXT_FIELD(estaat, 2);
  TEXT_FIELD(evsnr, 20);  // insurance number
  TEXT_FIELD(eic, 10);  // institution code
  TEXT_FIELD(eakro, 21);  // its acronym
  TEXT_FIELD(ekanr, 20);  // card number
  DATE_FIELD(eaend);  // valid until
  TEXT_FIELD(eform, 4);  // kind of document

  // Twenty position slots
  TEXT_FIELD(pos_1, 18);  // tariff position
  TEXT_FIELD(pos_2, 18);
  TEXT_FIELD(pos_3, 18);
  TEXT_FIELD(pos_4, 18);
  TEXT_FIELD(pos_5, 18);
  TEXT_FIELD(pos_6, 18);
  TEXT_FIELD(pos_7, 18);
  TEXT_FIELD(pos_8, 18);
  TEXT_FIELD(pos_9, 18);
  TEXT_FIELD(pos_10, 18);
  TEXT_FIELD(pos_11, 18);
  TEXT_FIELD(pos_12, 18);
  TEXT_FIELD(pos_13, 18);
  TEXT_FIELD(pos_14, 18);
  TEXT_FIELD(pos_15, 18);
  TEXT_FIELD(pos_16, 18);
  TEXT_FIELD(pos_17, 18);
  TEXT_FIELD(pos_18, 18);
  TEXT_FIELD(pos_19, 18);
  TEXT_FIELD(pos_20, 18);
  INT_FIELD(anz_1, 2);  // quantity
  INT_FIELD(anz_2, 2);
  INT_FIELD(anz_3, 2);
  INT_FIELD(anz_4, 2);
  INT_FIELD(anz_5, 2);
  INT_FIELD(anz_6, 2);
  INT_FIELD(anz_7, 2);
  INT_FIELD(anz_8, 2);
  INT_FIELD(anz_9, 2);
  INT_FIELD(anz_10, 2);
  INT_FIELD(anz_11, 2);
  INT_FIELD(anz_12, 2);
  INT_FIELD(anz_13, 2);
  INT_FIELD(anz_14, 2);
  INT_FIELD(anz_15, 2);
  INT_FIELD(anz_16, 2);
  INT_FIELD(anz_17, 2);
  INT_FIELD(anz_18, 2);
  INT_FIELD(anz_19, 2);
  INT_FIELD(anz_20, 2);
  TEXT_FIELD(vart_1, 2);  // billing kind
  TEXT_FIELD(vart_2, 2);
  TEXT_FIELD(vart_3, 2);
  TEXT_FIELD(vart_4, 2);
  TEXT_FIELD(vart_5, 2);
  TEXT_FIELD(vart_6, 2);
  TEXT_FIELD(vart_7, 2);
  TEXT_FIELD(vart_8, 2);
  TEXT_FIELD(vart_9, 2);
  TEXT_FIELD(vart_10, 2);
  TEXT_FIELD(vart_11, 2);
  TEXT_FIELD(vart_12, 2);
  TEXT_FIELD(vart_13, 2);
  TEXT_FIELD(vart_14, 2);
  TEXT_FIELD(vart_15, 2);
  TEXT_FIELD(vart_16, 2);
  TEXT_FIELD(vart_17, 2);
  TEXT_FIELD(vart_18, 2);
  TEXT_FIELD(vart_19, 2);
  TEXT_FIELD(vart_20, 2);
  TEXT_FIELD(postxt1, 70);
  TEXT_FIELD(postxt2, 70);
  TEXT_FIELD(postxt3, 70);
  TEXT_FIELD(postxt4, 70);
  TEXT_FIELD(postxt5, 70);
  TEXT_FIELD(postxt6, 70);
  TEXT_FIELD(postxt7, 70);
  TEXT_FIELD(postxt8, 70);
  TEXT_FIELD(postxt9, 70);
  TEXT_FIELD(postxt10, 70);
  TEXT_FIELD(postxt11, 70);
  TEXT_FIELD(postxt12, 70);
  TEXT_FIELD(postxt13, 70);
  TEXT_FIELD(postxt14, 70);
  TEXT_FIELD(postxt15, 70);
  TEXT_FIELD(postxt16, 70);
  TEXT_FIELD(postxt17, 70);
  TEXT_FIELD(postxt18, 70);
  TEXT_FIELD(postxt19, 70);
  TEXT_FIELD(postxt20, 70);
  DECIMAL_FIELD(netto1, 12, 2);  // work amount
  DECIMAL_FIELD(netto2, 12, 2);
  DECIMAL_FIELD(netto3, 12, 2);
  DECIMAL_FIELD(netto4, 12, 2);
  DECIMAL_FIELD(netto5, 12, 2);
  DECIMAL_FIELD(netto6, 12, 2);
  DECIMAL_FIELD(netto7, 12, 2);
  DECIMAL_FIELD(netto8, 12, 2);
  DECIMAL_FIELD(netto9, 12, 2);
  DECIMAL_FIELD(netto10, 12, 2);
  DECIMAL_FIELD(netto11, 12, 2);
  DECIMAL_FIELD(netto12, 12, 2);
  DECIMAL_FIELD(netto13, 12, 2);
  DECIMAL_FIELD(netto14, 12, 2);
  DECIMAL_FIELD(netto15, 12, 2);
  DECIMAL_FIELD(netto16, 12, 2);
  DECIMAL_FIELD(netto17, 12, 2);
  DECIMAL_FIELD(netto18, 12, 2);
  DECIMAL_FIELD(netto19, 12, 2);
  DECIMAL_FIELD(netto20, 12, 2);
  DECIMAL_FIELD(brutto1, 12, 2);  // material amount
  DECIMAL_FIELD(brutto2, 12, 2);
  DECIMAL_FIELD(brutto3, 12, 2);
  DECIMAL_FIELD(brutto4, 12, 2);
  DECIMAL_FIELD(brutto5, 12, 2);
  DECIMAL_FIELD(brutto6, 12, 2);
  DECIMAL_FIELD(brutto7, 12, 2);
  DECIMAL_FIELD(brutto8, 12, 2);
  DECIMAL_FIELD(brutto9, 12, 2);
  DECIMAL_FIELD(brutto10, 12, 2);
  DECIMAL_FIELD(brutto11, 12, 2);
  DECIMAL_FIELD(brutto12, 12, 2);
  DECIMAL_FIELD(brutto13, 12, 2);
  DECIMAL_FIELD(brutto14, 12, 2);
  DECIMAL_FIELD(brutto15, 12, 2);
  DECIMAL_FIELD(brutto16, 12, 2);
  DECIMAL_FIELD(brutto17, 12, 2);
  DECIMAL_FIELD(brutto18, 12, 2);
  DECIMAL_FIELD(brutto19, 12, 2);
  DECIMAL_FIELD(brutto20, 12, 2);
  INT_FIELD(arbuza1, 3);  // VAT rate of the work
  INT_FIELD(arbuza2, 3);
  INT_FIELD(arbuza3, 3);
  INT_FIELD(arbuza4, 3);
  INT_FIELD(arbuza5, 3);
  INT_FIELD(arbuza6, 3);
  INT_FIELD(arbuza7, 3);
  INT_FIELD(arbuza8, 3);
  INT_FIELD(arbuza9, 3);
  INT_FIELD(arbuza10, 3);
  INT_FIELD(matuza1, 3);  // of the material
  INT_FIELD(matuza2, 3);
  INT_FIELD(matuza3, 3);
  INT_FIELD(matuza4, 3);
  INT_FIELD(matuza5, 3);
  INT_FIELD(matuza6, 3);
  INT_FIELD(matuza7, 3);
  INT_FIELD(matuza8, 3);
  INT_FIELD(matuza9, 3);
  INT_FIELD(matuza10, 3);
  TEXT_FIELD(seite1, 1);  // "R", "L" or "B"
  TEXT_FIELD(seite2, 1);
  TEXT_FIELD(seite3, 1);
  TEXT_FIELD(seite4, 1);
  TEXT_FIELD(seite5, 1);
  TEXT_FIELD(seite6, 1);
  TEXT_FIELD(seite7, 1);
  TEXT_FIELD(seite8, 1);
  TEXT_FIELD(seite9, 1);
  TEXT_FIELD(seite10, 1);
  TEXT_FIELD(seite11, 1);
  TEXT_FIELD(seite12, 1);
  TEXT_FIELD(seite13, 1);
  TEXT_FIELD(seite14, 1);
  TEXT_FIELD(seite15, 1);
  TEXT_FIELD(seite16, 1);
  TEXT_FIELD(seite17, 1);
  TEXT_FIELD(seite18, 1);
  TEXT_FIELD(seite19, 1);
  TEXT_FIELD(seite20, 1);

  KEY(ka_ab_id);

  ORDER(by_ka_ab_id, ka_ab_id);
  ORDER(by_lf_nr, lf_nr, rechnr);  // an order's claims, and its claim not billed yet at the hand-over
  ORDER(by_rechnr, rechnr);
  ORDER(by_ka_ab, jahr, monat, kasse, kaname);
  ORDER(by_desk, jahr, monat, kasse, formular, gruppe, kaname);  // the claims desk's list and its printout
  ORDER(by_abg, rechdat, rechnr);
  ORDER(by_notabg, rechnr, kasse, kaname);
  ORDER(by_status, status);  // the few claims not billed yet, among the many billed
  // The claims desk's claims not billed in one year: the year seeks both ranges of the status. By the year alone
  // (`by_desk`) SQLite read every claim of the year, nearly all billed; `by_status` cannot be sought by the year.
  ORDER(by_year_status, jahr, status);
};
REGISTER_TABLE(KaAb);
