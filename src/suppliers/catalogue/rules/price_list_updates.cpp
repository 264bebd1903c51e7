/*
 * Brings new price lists and hearing-aid catalogues into the shop's folders. A lens price list
 * arrives as a ZIP archive, downloaded or chosen by the user; both ways check the maker's code
 * first and then meet in `importArchive`, which unpacks the archive, searches it for the price
 * file and hands that folder to `ownerpreisliste`. Hearing-aid catalogues skip the archive steps
 * and go from the download straight to `hgeinlesen`. The two constant tables tie supplier names to
 * maker codes and maker codes to folders.
 */
#include "suppliers/catalogue/rules/price_list_updates.h"

#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "formats/zip_archive.h"
#include "platform/http.h"
#include "suppliers/catalogue/rules/catalogue_formats.h"
#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"

namespace suppliers {
namespace {

// One line of the table that turns a supplier's name into codes. All `words` must occur in the
// name, which is upper-cased before the comparison, so they have to be written in capitals.
struct NameRule {
  QStringList words;
  const char* code;
  const char* subCode;
  /// The sub-code is empty in Germany.
  bool noneInGermany = false;
};

// The order matters, since the first rule that fits wins. "Novacel Leica" gets "NOV" and "LEI"
// only because the rule with both words stands before those with one; a new, more specific rule
// belongs above the general ones.
const NameRule nameRules[] = {
    {{"ZEISS"}, "CZ", "AT", true},
    {{"MAILSHOP"}, "DAO", ""},
    {{"ESSILOR"}, "ESS", ""},
    {{"GALAXA"}, "GLX", "DFU"},
    {{"HOYA"}, "HLD", "AT"},
    {{"M-LENS"}, "MLE", "TUR"},
    {{"NIKON"}, "NI", ""},
    {{"NIKA"}, "NIK", "ALL"},
    {{"AOT"}, "OGE", ""},
    {{"MPO"}, "OGE", ""},
    {{"OPTICGES"}, "OGE", ""},
    {{"OKM"}, "OKM", "DDE"},
    {{"OPTOVISION"}, "OPT", ""},
    {{"RUPP"}, "R+H", "AT", true},
    {{"RODENSTOCK"}, "ROD", "SWH"},
    {{"SEIKO"}, "SEI", "STA"},
    {{"SHAMIR"}, "SHA", ""},
    {{"SYNCHRONY"}, "SYN", ""},
    {{"MLENS"}, "MLE", "TUR"},
    {{"NOVACEL", "LEICA"}, "NOV", "LEI"},
    {{"NOVACEL"}, "NOV", "NOV"},
    {{"LEICA"}, "LEI", "LEI"},
    {{"RAYBAN"}, "RB", ""},
    {{"SCHULZ"}, "SCE", "SCE"},
    {{"MEISTERGLAS"}, "SCE", "MGL"},
    {{"IBR"}, "IBR", ""},
    {{"WETZLICH"}, "WET", ""},
    {{"OMEGA"}, "OME", "BRI"},
    {{"INOTIME"}, "INO", "SHA"},
};

// Codes are compared exactly, case included. A code without an entry here, such as "DEFAULT",
// cannot be imported: `knownMakerFolder` refuses it.
const std::pair<const char*, const char*> makerFolders[] = {
    {"CZ", "Zeiss"},       {"DAO", "DAO"},          {"ESS", "Essilor"},      {"GLX", "Galaxa"}, {"HLD", "Hoya"},
    {"MLE", "M-Lens"},     {"NI", "Nikon"},         {"NIK", "Nika"},         {"OGE", "MPO"},    {"OKM", "OKM"},
    {"OPT", "Optovision"}, {"R+H", "Rupp&hubrach"}, {"ROD", "Rodenstock"},   {"SHA", "Shamir"}, {"SYN", "Synchrony"},
    {"VIS", "Visall"},     {"OME", "Omega"},        {"INO", "InotimeShamir"}};

/// The folder of the unpacked archive that holds the price list, which may lie in a folder of its own.
Folder priceListFolder(const Folder& unpacked) {
  // Folder by folder, so that no nesting of the archive's folders leads the search deeper than a loop goes.
  std::vector<Folder> folders{unpacked};
  // Works as a stack: the files of a folder are checked before its sub-folders are added, and the
  // first folder with the price file ends the search.
  while (!folders.empty()) {
    const Folder folder = folders.back();
    folders.pop_back();
    for (const QString& name : folder.files())
      if (name.compare(sf6().priceFile, Qt::CaseInsensitive) == 0) return folder;
    for (const QString& name : folder.folders())
      if (const std::optional<Folder> below = folder.folder(name)) folders.push_back(*below);
  }
  throw Refusal("Das Archiv enthält keine Preisliste (" + sf6().priceFile + ").");
}

QUrl updateUrl(const QString& address, const QString& file) {
  if (address.trimmed().isEmpty())
    throw Refusal("Es ist kein Online-Update für Preislisten und Kataloge eingerichtet.");
  // Trailing slashes are cut so that exactly one joins address and file: "host/lists//" and
  // "a.zip" become "host/lists/a.zip".
  QString base = address.trimmed();
  while (base.endsWith('/')) base.chop(1);
  // Encoding keeps the file name a single path segment and protects special characters: "R+H.zip"
  // is requested as "R%2BH.zip".
  return QUrl(base + '/' + QString(QUrl::toPercentEncoding(file.trimmed())));
}

}  // namespace

MakerCodes makerCodes(const QString& supplierName, const QString& countryCode) {
  const QString name = supplierName.toUpper();
  for (const NameRule& rule : nameRules) {
    if (!std::ranges::all_of(rule.words, [&](const QString& word) { return name.contains(word); })) continue;
    const bool germany = countryCode.trimmed().toUpper() == "D";
    // The country matters only for rules marked `noneInGermany`: a name with "RUPP" gives "R+H"
    // with "AT" abroad, but "R+H" with an empty sub-code for the country "D".
    return {rule.code, rule.noneInGermany && germany ? QString() : QString(rule.subCode)};
  }
  return {"DEFAULT", {}};
}

QString makerFolder(const QString& code) {
  for (const auto& [known, folder] : makerFolders) {
    if (code.trimmed() == known) return folder;
  }
  return {};
}

// Judges by the path alone, without opening the file. Both texts may stand anywhere in it, folder
// names included, and case does not count.
bool looksLikePriceList(const QString& path, const QString& code) {
  const QString upper = path.toUpper();
  return upper.contains("ZIP") && upper.contains(code.trimmed().toUpper());
}

namespace {

/// The maker's folder below the import folder; a Refusal for an unknown code.
QString knownMakerFolder(const QString& code) {
  const QString folder = makerFolder(code);
  if (folder.isEmpty()) throw Refusal("Der Herstellercode " + code.trimmed() + " in der lief_gl wurde nicht gefunden!");
  return folder;
}

/// Unpacks the archive's content into a folder of its own in the work folder and imports the price list that it holds.
ImportReport importArchive(const QByteArray& content, const QString& archive, const Folder& work,
                           const QString& importFolder, const QString& code) {
  // A free name keeps the files of an earlier archive from mixing with those of this one.
  const Folder unpacked = work.madeFolder(work.freeName("preisliste-" + code.trimmed()));
  try {
    ZipArchive(content, archive).extractTo(unpacked);
  } catch (const Error& error) {
    // Only errors of unpacking are reworded with the archive's name; those of the search and the
    // import below keep their own message.
    throw Error("Das Preislisten-Update " + lastNameOf(archive) + " lässt sich nicht entpacken.\n" + error.message());
  }
  return ownerpreisliste(importFolder, priceListFolder(unpacked), code);
}

}  // namespace

ImportReport ownerpreisliste(const QString& importFolder, const Folder& sourceFolder, const QString& code) {
  const QString folder = knownMakerFolder(code);
  return importCatalogue(sf6(), pathWithin(resolvePath(importFolder), folder), sourceFolder, CatalogueTables::All);
}

ImportReport importPriceListArchive(const QString& archive, const Folder& work, const QString& importFolder,
                                    const QString& code) {
  // Called only for its Refusal, so that an unknown code is turned down before the archive is
  // read.
  knownMakerFolder(code);
  return importArchive(readChosenFile(archive, FileBound::archive), archive, work, importFolder, code);
}

ImportReport fetchPriceList(const QString& address, const QString& code, const Folder& work,
                            const QString& importFolder) {
  // Refuses an unknown code before anything is downloaded.
  knownMakerFolder(code);
  // The local name avoids the plus sign, while the request keeps it: "R+H" is fetched as "R+H.zip"
  // but stored as "R_H.zip".
  const QString archive = QString(code.trimmed()).replace('+', '_') + ".zip";
  download({updateUrl(address, code.trimmed() + ".zip")}, work, archive);
  const ImportReport report =
      importArchive(work.read(archive, FileBound::archive), work.pathOf(archive), work, importFolder, code);
  // Reached only after a successful import; if that throws, the downloaded archive stays in the
  // work folder.
  work.remove(archive);
  return report;
}

int fetchHearingAidCatalogue(const QString& address, const QString& file, const QString& folder) {
  // Without this check a blank entry would request the bare address.
  if (file.trimmed().isEmpty()) throw Refusal("Für diesen Katalog ist keine Update-Datei eingetragen.");
  // The catalogue file is replaced only by a whole download whose articles were taken; a broken or refused one
  // leaves the file and the articles as they were.
  return hgeinlesen(folder, file, fetch({updateUrl(address, file)}));
}

}  // namespace suppliers
