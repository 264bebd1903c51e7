#pragma once

#include "data/current_branch.h"
#include "data/tables/common/change_stamp.h"

/// The customers.
struct Stamm : ChangeStamp {
  TABLE(Stamm, "stamm");
  FULL_TEXT_INDEX;
  INT_FIELD(kd_nr, 10);  // customer number: branch x 100000 + running number
  INT_FIELD(stfil, 3);  // home branch
  TEXT_FIELD(anrede, 30);  // salutation
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(kennung, 30);  // mark for direct mailing
  TEXT_FIELD(name, 50);  // surname
  TEXT_FIELD(vorname, 50);  // first name
  TEXT_FIELD(name2, 50);  // second name line
  DATE_FIELD(gebdat);  // birth date
  TEXT_FIELD(sgebdat, 10);  // birth date as text, where it is incomplete
  INT_FIELD(gesch, 1);  // 1 male, 2 female, 0 not given
  TEXT_FIELD(beruf, 50);  // profession
  TEXT_FIELD(hobby, 50);
  TEXT_FIELD(dienstgeb, 50);  // employer
  DATE_FIELD(anlegdat);  // day of creation
  INT_FIELD(parent, 10);  // customer number of the family's head, who carries his own
  INT_FIELD(cat, 1);  // colour category 0 to 6

  // Address and contact
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(strasse2, 50);
  TEXT_FIELD(plz, 10);  // post code
  TEXT_FIELD(ort, 50);  // town
  TEXT_FIELD(land, 3);  // country code, "AT"
  TEXT_FIELD(staat, 50);  // country name
  TEXT_FIELD(telefon, 35);  // private
  TEXT_FIELD(telefon1, 35);  // mobile
  TEXT_FIELD(telefon2, 35);  // business
  TEXT_FIELD(telefon3, 35);  // fax
  TEXT_FIELD(telefon4, 100);  // e-mail address
  TEXT_FIELD(smssearch, 40);  // the mobile number as a search key
  BOOL_FIELD(werbja);  // consents to advertising by letter
  BOOL_FIELD(werbsms);
  BOOL_FIELD(werbmail);
  TEXT_FIELD(mailkenn, 254);  // one letter for each mailing received

  // Cards, marks and other programs' keys
  TEXT_FIELD(kuncard, 15);  // customer card number
  BOOL_FIELD(stammkunde);  // regular customer
  TEXT_FIELD(stammkunr, 30);  // regular-customer number
  TEXT_FIELD(empfkunr, 30);  // referral card number
  BOOL_FIELD(screening);  // takes part in screening
  BOOL_FIELD(sammel);  // company customer
  TEXT_FIELD(samgruppe, 30);  // company group
  TEXT_FIELD(uidnr, 20);  // VAT number
  INT_FIELD(normtermin, 4);  // usual interval between appointments
  TEXT_FIELD(opnr, 20);  // number of the optician whose data were read in
  DATE_FIELD(einlesdat);  // day of reading them in
  TEXT_FIELD(guid, 40);  // keys under which devices know the customer
  TEXT_FIELD(customerid, 40);

  // Bank
  BOOL_FIELD(abbu);  // pays by direct debit
  INT_FIELD(cspkd_nr, 10);  // debit-customer number
  TEXT_FIELD(custbank, 50);
  TEXT_FIELD(blz, 15);  // BIC
  TEXT_FIELD(ktonr, 42);  // IBAN
  TEXT_FIELD(ecinhaber, 70);  // account holder
  DATE_FIELD(sepaseit);  // start of the SEPA mandate

  // Health insurance
  TEXT_FIELD(kasse, 50);  // insurer
  TEXT_FIELD(kassnum, 50);  // insurer's number
  TEXT_FIELD(gruppe, 10);  // insurance group code
  INT_FIELD(svwahl, 1);  // 1 insured himself, 2 co-insured, 3 not stated
  TEXT_FIELD(vers_nr, 20);  // insurance number; in Austria its first four digits
  TEXT_FIELD(verstat, 50);  // status (Germany)
  TEXT_FIELD(staterg, 50);  // status supplement
  TEXT_FIELD(expdate, 50);  // card valid until
  INT_FIELD(sb, 1);  // 1: pays the deductible
  BOOL_FIELD(zuversich);  // has a supplementary insurance
  DATE_FIELD(brersatz);  // replacement date for spectacles
  DATE_FIELD(ersatzdat);  // for contact lenses
  DATE_FIELD(hgersatz);  // for hearing aids

  // The main insured person of a co-insured customer
  TEXT_FIELD(manrede, 3);  // position in the list of salutations
  TEXT_FIELD(mtitel, 3);  // position in the list of titles
  TEXT_FIELD(mname, 50);
  TEXT_FIELD(mvorname, 50);
  TEXT_FIELD(mvers_nr, 20);
  DATE_FIELD(mgebdat);
  INT_FIELD(mgesch, 1);
  TEXT_FIELD(mberuf, 50);
  TEXT_FIELD(mdienstgeb, 50);

  // Remarks
  MEMO_FIELD(bbem);  // on spectacles
  MEMO_FIELD(cbem);  // on contact lenses
  MEMO_FIELD(hbem);  // on hearing aids
  INT_FIELD(xbmem, 1);  // priority of bbem: 1 "ok", 2 "!", 3 "!!"
  INT_FIELD(xcmem, 1);
  INT_FIELD(xhmem, 1);
  TEXT_FIELD(bemtext, 254);  // short remark
  TEXT_FIELD(indikation, 254);  // codes from `diagnosen`
  MEMO_FIELD(ibem);  // memo on the indications

  // Orders
  INT_FIELD(aktbrille, 10);  // number of the current spectacle order
  INT_FIELD(aktlinse, 10);
  INT_FIELD(akthg, 10);
  INT_FIELD(brvon, 5);  // number of spectacle orders
  INT_FIELD(clvon, 5);
  INT_FIELD(hgvon, 5);
  DATE_FIELD(letztdat);  // last purchase of spectacles
  DATE_FIELD(cletztdat);  // of contact lenses
  DATE_FIELD(hletztdat);  // of hearing aids
  DATE_FIELD(besuchdat);  // last visit
  DECIMAL_FIELD(allsum, 12, 2);  // turnover

  // Carried into the data sources of mailings; no window shows them.
  TEXT_FIELD(erst_ap, 50);
  TEXT_FIELD(sganrede, 60);

  KEY(kd_nr, currentBranch() * 100'000LL + 1, currentBranch() * 100'000LL + 99'999);
  DEFAULT(stfil, currentBranch());
  DEFAULT(anlegdat, today());

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_name, name, vorname);
  ORDER(by_namemach, name, vorname);
  ORDER(by_vorname, vorname, name);
  ORDER(by_strasse, strasse);
  ORDER(by_plz, plz);
  ORDER(by_ort, ort);
  ORDER(by_gebdat, gebdat);
  ORDER(by_kuncard, kuncard);
  ORDER(by_mname, mname, mvorname);
  ORDER(by_smssearch, smssearch);
  ORDER(by_parent, parent);
  ORDER(by_anlegdat, anlegdat);
  ORDER(by_insurance_number, vers_nr);
  COMPUTED_ORDER(by_vers_nr, insuranceKey);
  COMPUTED_ORDER(by_birthday, birthdayKey);
  // By name, those with an order of the kind first.
  COMPUTED_ORDER(by_namebr, spectacleWearerKey);
  COMPUTED_ORDER(by_namecl, lensWearerKey);
  COMPUTED_ORDER(by_namehg, hearingAidWearerKey);

  /// The birth date as yyyymmdd and the first four characters of the insurance number.
  static QString insuranceKey(const Record& customer);
  /// Month and day of birth as mmdd.
  static QString birthdayKey(const Record& customer);
  static QString spectacleWearerKey(const Record& customer);
  static QString lensWearerKey(const Record& customer);
  static QString hearingAidWearerKey(const Record& customer);
};
REGISTER_TABLE(Stamm);
