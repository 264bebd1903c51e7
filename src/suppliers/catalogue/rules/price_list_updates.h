#pragma once

#include <QStringList>

#include "core/folder.h"
#include "suppliers/catalogue/rules/catalogue_import.h"

// New price lists of the lens makers, fetched from the update service or chosen by the user as a ZIP file, and new
// hearing-aid catalogues from the update service. An archive is unpacked into a work folder and imported from there;
// a download, archive or import that fails is an Error or a Refusal and leaves the old tables whole.

namespace suppliers {

/// A maker's code and sub-code, as its price-list updates are named.
struct MakerCodes {
  QString code;
  QString subCode;
};
/// By the supplier's name: the first rule whose text the name contains, else "DEFAULT".
MakerCodes makerCodes(const QString& supplierName, const QString& countryCode);

/// The maker's folder below the import folder ("HLD": "Hoya"); empty for an unknown code.
QString makerFolder(const QString& code);
/// Whether a chosen file's path looks like a price-list update of the maker.
bool looksLikePriceList(const QString& path, const QString& code);

/// Imports all 17 of the maker's price-list tables (the further ones, base curves and order options, too) from a
/// source folder into its folder below the import folder.
ImportReport ownerpreisliste(const QString& importFolder, const Folder& sourceFolder, const QString& code);
/// Unpacks the archive that the user chose into a folder of its own in the work folder and imports the price list
/// that it holds.
ImportReport importPriceListArchive(const QString& archive, const Folder& work, const QString& importFolder,
                                    const QString& code);
/// Fetches "<address>/<code>.zip" into the work folder, imports it as `importPriceListArchive` does and removes it.
ImportReport fetchPriceList(const QString& address, const QString& code, const Folder& work,
                            const QString& importFolder);

/// Fetches "<address>/<file>" and reads it into the hearing-aid catalogue of the folder; answers the articles read.
int fetchHearingAidCatalogue(const QString& address, const QString& file, const QString& folder);

}  // namespace suppliers
