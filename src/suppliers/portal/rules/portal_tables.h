#pragma once

#include "core/shop_folders.h"
#include "data/table.h"

// The dBase tables in which the catalogues of the portal are kept; see docs/catalogue-portal.md.

namespace suppliers {

/// A file of the portal's table folder, "Linsendaten_dazorezer" in the program folder, which a writer makes.
inline Folder::Entry portalTable(const QString& file) { return {programFolder(), "Linsendaten_dazorezer\\" + file}; }
inline Folder::Entry cataloginfoTable() { return portalTable("cataloginfo.dbf"); }
/// Whether the portal's table folder holds that file.
inline bool hasPortalTable(const QString& file) {
  const std::optional<Folder> tables = programFolder().folder("Linsendaten_dazorezer");
  return tables && tables->hasFile(file);
}

/// The catalogues that the portal offers.
struct Cataloginfo {
  FIELDS(Cataloginfo);
  TEXT_FIELD(companyid, 60);  // the supplier, as in `firmen.companyid`
  TEXT_FIELD(name1, 100);  // the supplier's name
  TEXT_FIELD(catalognam, 100);
  TEXT_FIELD(catalogid, 100);  // parts joined by "_"
  TEXT_FIELD(productgro, 100);  // holds "frames", "sunglasses" or "contactlenses"
  TEXT_FIELD(validcount, 200);  // countries: "AT,DE"
  TEXT_FIELD(resourceke, 120);  // the catalogue's file name at the portal
  TEXT_FIELD(revisionnu, 20);  // the revision that is held here
  TEXT_FIELD(newrevnr, 20);  // the portal's newest revision
  TEXT_FIELD(newrevdat, 30);
};

/// What the rows of all catalogues are found by.
struct PortalKey {
  FIELDS(PortalKey);
  TEXT_FIELD(id, 60);  // the article
  TEXT_FIELD(companyid, 60);
  TEXT_FIELD(resourceke, 120);  // its catalogue
};

/// A frame or a contact lens.
struct PortalArticle : PortalKey {
  FIELDS(PortalArticle);
  TEXT_FIELD(artikel, 80);
  TEXT_FIELD(firm_nam, 30);
  TEXT_FIELD(unfirm_nam, 40);
  TEXT_FIELD(fa_modell, 40);
  TEXT_FIELD(fa_farbe, 40);
  TEXT_FIELD(fa_grosse, 15);
  TEXT_FIELD(breite, 5);
  TEXT_FIELD(azg, 5);
  TEXT_FIELD(hohe, 5);
  TEXT_FIELD(barcode, 30);
  TEXT_FIELD(upccode, 30);
  DECIMAL_FIELD(fa_ek_prei, 12, 2);
  DECIMAL_FIELD(fa_vk_prei, 12, 2);
};

/// A property of a contact lens, in the table `features`.
struct PortalFeature : PortalKey {
  FIELDS(PortalFeature);
  TEXT_FIELD(templ_id, 40);
  TEXT_FIELD(feature01, 80);
};

/// A value in which a contact lens is delivered, in the table `delivery`.
struct PortalDelivery : PortalKey {
  FIELDS(PortalDelivery);
  TEXT_FIELD(attrib01, 40);
  TEXT_FIELD(attrib03, 80);
};

}  // namespace suppliers
