#pragma once

#include "data/row.h"
#include "suppliers/portal/rules/portal_tables.h"

class ZipArchive;

// The files of one portal catalogue. Whatever the portal delivers, their names stay inside their folders.

namespace suppliers {

/// The download of the newest revision, by its name in the program folder: "xml\\ABOptik_7_abc1.xml".
QString xmlCatalogName(const Row<Cataloginfo>& catalogue);
/// Its barcodes' name in the program folder: "xml\\bc_ABOptik_7_abc1.zip".
QString zippedBarcodeName(const Row<Cataloginfo>& catalogue);
/// The table of the revision that is held here.
Folder::Entry catalogueTable(const Row<Cataloginfo>& catalogue);
/// Its name in the portal's table folder.
QString catalogueTableName(const Row<Cataloginfo>& catalogue);

struct CatalogueContent {
  Rows<PortalArticle> articles;
  Rows<PortalFeature> features;
  Rows<PortalDelivery> deliveries;
};

// These throw Error for what is cut off or is something else, such as a login page.

Rows<Cataloginfo> parseCatalogueList(const QByteArray& xml);
CatalogueContent parseCatalogue(const QByteArray& xml, const Row<Cataloginfo>& catalogue);
/// Enters the barcodes of an archive into the articles.
void takeBarcodes(const ZipArchive& archive, Rows<PortalArticle>& articles);

}  // namespace suppliers
