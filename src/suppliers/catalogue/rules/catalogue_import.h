#pragma once

#include <QStringList>

#include "core/folder.h"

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

enum class CatalogueTables {
  /// What a delivery fills; the further tables stay as they are.
  Delivered,
  /// The further tables too (base curves, order options' names and ranges), as a maker's price list brings them.
  All,
};

/// Replaces the rows of a catalogue folder's tables with the delivery that lies beside `priceFile`. Tables keep their
/// structure; a folder that has none of the format gets them all, and with `All` one that lacks a further table gets
/// it when the delivery brings it. Every file is read before anything is written, so a cut-off or foreign one, or
/// one whose record does not fit its table, is a RefusedFile naming file, record and field that leaves the old
/// catalogue whole. A file in UTF-8 is read as such.
ImportReport importCatalogue(const CatalogueFormat& format, const QString& targetFolder, const QString& priceFile,
                             CatalogueTables tables = CatalogueTables::Delivered);
/// The same for a delivery in the folder `source` of the program's own (an unpacked price list).
ImportReport importCatalogue(const CatalogueFormat& format, const QString& targetFolder, const Folder& source,
                             CatalogueTables tables = CatalogueTables::Delivered);

}  // namespace suppliers
