#pragma once

#include <QUrl>

#include "suppliers/portal/rules/catalogue_files.h"

namespace suppliers {

enum class PortalGoods { Frames, ContactLenses };

/// The catalogues of these goods; contact lenses only where they are sold in the shop's country.
Condition cataloguesOf(PortalGoods goods);

/// One visit to the catalogue portal. Every failure is an Error that leaves the tables as they were.
class PortalClient {
 public:
  /// Logs in.
  PortalClient(const QString& user, const QString& password);

  /// Fetches the list of catalogues into `cataloginfo`, which goes on telling the revisions that are held here.
  Rows<Cataloginfo> getcataloginfos() const;
  /// Downloads a catalogue of that list with its barcodes, and makes its table.
  void getSubCatalog(Row<Cataloginfo> catalogue);
  /// Puts what has been downloaded in the place of its earlier rows in the tables of all articles.
  void takeOver(PortalGoods goods) const;

 private:
  QUrl catalogueUrl(const QString& service, const Row<Cataloginfo>& catalogue) const;

  QString ticket_;
  CatalogueContent downloaded_;
  Condition downloadedCatalogues_ = Condition::never();
};

}  // namespace suppliers
