#pragma once

#include "data/table.h"

/// The firm's branches: letterhead, bank accounts, official numbers and each branch's own settings.
struct Filialen {
  TABLE(Filialen, "filialen");
  INT_FIELD(fil_nr, 3);  // branch number; a workstation's `ShopNumber`
  INT_FIELD(abmit_nr, 3);  // the branch that bills this one's insurer claims
  INT_FIELD(mainmit, 3);  // order among the branches billed together
  TEXT_FIELD(kurzname, 15);  // short name; a branch without one is left out of branch lists
  TEXT_FIELD(abkurznam, 15);  // short name for insurer billing
  TEXT_FIELD(titel, 70);  // first line of the letterhead
  TEXT_FIELD(name1, 70);
  TEXT_FIELD(name2, 70);
  TEXT_FIELD(strasse, 70);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 40);
  INT_FIELD(bl, 1);  // federal state: 1 Wien ... 9 Vorarlberg, 0 none
  TEXT_FIELD(area, 30);
  TEXT_FIELD(telefon, 20);
  TEXT_FIELD(fax, 20);
  TEXT_FIELD(email, 60);
  BOOL_FIELD(outlet);

  // The two bank accounts.
  TEXT_FIELD(bank1, 30);
  TEXT_FIELD(bank2, 30);
  TEXT_FIELD(blz1, 11);  // bank codes
  TEXT_FIELD(blz2, 11);
  TEXT_FIELD(ktnr1, 11);  // account numbers
  TEXT_FIELD(ktnr2, 11);
  TEXT_FIELD(swift1, 30);
  TEXT_FIELD(swift2, 30);
  TEXT_FIELD(iban1, 42);
  TEXT_FIELD(iban2, 42);
  TEXT_FIELD(kontoname, 70);  // account holder

  TEXT_FIELD(atunr, 30);  // VAT identification number
  TEXT_FIELD(dvrnr, 7);  // data-processing register number
  TEXT_FIELD(vpnr, 6);  // insurers' contract-partner number for spectacles
  TEXT_FIELD(vpnr2, 6);  // ... for contact lenses
  TEXT_FIELD(vpnr3, 6);  // ... for hearing aids
  TEXT_FIELD(vpadr, 2);  // insurers' address code
  TEXT_FIELD(iknr, 15);  // institution code (Germany)

  // The number of insurer invoices.
  TEXT_FIELD(rechfosort, 5);  // order of its parts: 1 year, 2 month, 3 branch, 4 marker, 5 running number
  BOOL_FIELD(rechyear);  // whether each part is used
  BOOL_FIELD(rechmonth);
  BOOL_FIELD(rechfilnr);
  BOOL_FIELD(rechchr);
  BOOL_FIELD(rechnum);
  TEXT_FIELD(rechvalue, 6);  // running number last used
  TEXT_FIELD(rechteil1, 10);  // what stood before the running number at the last numbering
  INT_FIELD(restorenum, 1);  // reset: 1 never, 2 yearly, 3 monthly, 4 in the month `resmonth`
  INT_FIELD(resmonth, 2);

  // Sales targets.
  TEXT_FIELD(sollbetr, 30);  // amount
  TEXT_FIELD(sollproz, 15);  // percent
  TEXT_FIELD(zielart, 4);  // "WERT" or "PROZ": which of the next two holds
  DECIMAL_FIELD(zielwert, 12, 2);
  DECIMAL_FIELD(zielproz, 7, 2);

  // Opening hours as texts: weekday with morning (vo) or afternoon (na), and four free lines.
  TEXT_FIELD(movo, 30);
  TEXT_FIELD(mona, 30);
  TEXT_FIELD(divo, 30);
  TEXT_FIELD(dina, 30);
  TEXT_FIELD(mivo, 30);
  TEXT_FIELD(mina, 30);
  TEXT_FIELD(dovo, 30);
  TEXT_FIELD(dona, 30);
  TEXT_FIELD(frvo, 30);
  TEXT_FIELD(frna, 30);
  TEXT_FIELD(savo, 30);
  TEXT_FIELD(sana, 30);
  TEXT_FIELD(sovo, 30);
  TEXT_FIELD(sona, 30);
  TEXT_FIELD(offnung1, 100);
  TEXT_FIELD(offnung2, 100);
  TEXT_FIELD(offnung3, 100);
  TEXT_FIELD(offnung4, 100);

  DECIMAL_FIELD(wechslgeld, 12, 2);  // change money of the cash register
  TEXT_FIELD(cwechsltxt, 60);  // booking text of a cash difference
  INT_FIELD(wechslktnr, 10);  // account of a cash difference
  TEXT_FIELD(account, 100);  // account of the online calendar

  ORDER(by_fil_nr, fil_nr);
  ONE_RECORD_PER(fil_nr);
  ORDER(by_abmit_nr, abmit_nr, mainmit);
};
REGISTER_TABLE(Filialen);
