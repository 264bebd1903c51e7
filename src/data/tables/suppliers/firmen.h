#pragma once

#include "data/table.h"

/// Suppliers.
struct Firmen {
  TABLE(Firmen, "firmen");
  INT_FIELD(recid, 10);
  INT_FIELD(firm_id, 10);
  INT_FIELD(lfd_nr, 10);  // the supplier's number as the shop gives it
  TEXT_FIELD(kurzname, 15);  // short name, by which other tables refer to the supplier
  TEXT_FIELD(titel, 60);  // first address line
  TEXT_FIELD(name1, 60);
  TEXT_FIELD(name2, 60);
  TEXT_FIELD(strasse, 60);
  TEXT_FIELD(land, 8);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 40);
  TEXT_FIELD(telefon, 20);
  TEXT_FIELD(fax, 20);
  TEXT_FIELD(email, 60);
  TEXT_FIELD(kundennr, 60);  // the shop's customer number there
  TEXT_FIELD(einkaufsg, 40);  // purchasing association
  TEXT_FIELD(companyid, 60);  // identifier in the contact-lens portal
  TEXT_FIELD(picname, 100);  // picture in the folder bitmaps/lieferanten
  MEMO_FIELD(notiz);
  MEMO_FIELD(notiz2);
  MEMO_FIELD(notiz3);
  BOOL_FIELD(etidruck);  // marked for lists and labels
  INT_FIELD(anz_eti, 3);  // number of address labels

  // What the supplier delivers, named like the stocks and catalogues; then craftsmen's work and other goods.
  BOOL_FIELD(lager);
  BOOL_FIELD(slager);
  BOOL_FIELD(glaeser);
  BOOL_FIELD(clager);
  BOOL_FIELD(clartik);
  BOOL_FIELD(plager);
  BOOL_FIELD(handel);
  BOOL_FIELD(smlager);
  BOOL_FIELD(uhlager);
  BOOL_FIELD(hggeraet);
  BOOL_FIELD(otoartik);
  BOOL_FIELD(handwerker);
  BOOL_FIELD(andere);
  // The same in older data, which the supplier window moves to the flags above.
  BOOL_FIELD(fassung);
  BOOL_FIELD(sobri);
  BOOL_FIELD(linse);
  BOOL_FIELD(pflege);
  BOOL_FIELD(schmuck);
  BOOL_FIELD(uhren);
  BOOL_FIELD(hoer);
  BOOL_FIELD(otoplast);

  // Bonus in percent.
  DECIMAL_FIELD(gmbonus, 6, 2);  // brand lenses
  DECIMAL_FIELD(gsbonus, 6, 2);  // standard lenses
  DECIMAL_FIELD(fbonus, 6, 2);  // frames
  DECIMAL_FIELD(sbonus, 6, 2);  // sunglasses
  DECIMAL_FIELD(hbonus, 6, 2);  // merchandise
  DECIMAL_FIELD(clbonus, 6, 2);  // contact lenses
  DECIMAL_FIELD(pfbonus, 6, 2);  // care products
  DECIMAL_FIELD(hgbonus, 6, 2);  // hearing aids
  DECIMAL_FIELD(otobonus, 6, 2);  // ear moulds
  DECIMAL_FIELD(repbonus, 6, 2);  // repairs
  BOOL_FIELD(schonweg);  // the supplier's documents have the bonus deducted

  // Four contacts of older data, which the supplier window moves to `vertreter`: name, position, phone, e-mail, note.
  TEXT_FIELD(referent, 60);
  TEXT_FIELD(kopepos, 60);
  TEXT_FIELD(kopetel, 60);
  TEXT_FIELD(komail, 60);
  TEXT_FIELD(konotiz, 60);
  TEXT_FIELD(referent2, 60);
  TEXT_FIELD(kopepos2, 60);
  TEXT_FIELD(kopetel2, 60);
  TEXT_FIELD(komail2, 60);
  TEXT_FIELD(konotiz2, 60);
  TEXT_FIELD(referent3, 60);
  TEXT_FIELD(kopepos3, 60);
  TEXT_FIELD(kopetel3, 60);
  TEXT_FIELD(komail3, 60);
  TEXT_FIELD(konotiz3, 60);
  TEXT_FIELD(referent4, 60);
  TEXT_FIELD(kopepos4, 60);
  TEXT_FIELD(kopetel4, 60);
  TEXT_FIELD(komail4, 60);
  TEXT_FIELD(konotiz4, 60);

  KEY(recid);
  KEY(firm_id);
  ORDER(by_kurzname, kurzname);
  ORDER(by_firm_id, firm_id);
  ORDER(by_titel, titel);
};
REGISTER_TABLE(Firmen);
