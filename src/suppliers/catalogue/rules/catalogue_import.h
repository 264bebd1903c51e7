#pragma once

#include <QStringList>

#include "suppliers/catalogue/rules/catalogue_formats.h"

namespace suppliers {

/// What an import had to leave out.
struct ImportReport {
  QString sourceFolder;
  bool sourceMissing = false;
  bool targetMissing = false;
  /// The tables that keep their former rows, whichever side was missing.
  QStringList notImported;
};

/// Replaces the rows of a catalogue folder's tables with the delivery that lies beside `priceFile`. Tables keep their
/// structure; a folder that has none of the format gets them all. Every file is read before anything is written, so
/// a cut-off or foreign one is a Refusal that leaves the old catalogue whole.
ImportReport importCatalogue(const CatalogueFormat& format, const QString& targetFolder, const QString& priceFile);

}  // namespace suppliers
