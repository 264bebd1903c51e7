/*
 * Leads the user through importing a supplier's delivery: choose the price file, confirm the
 * start, then wait while importCatalogue does the work. The report it returns decides the closing
 * messages, and offerMissing lists absent files on request.
 */
#include "suppliers/catalogue/windows/import_steps.h"

#include <QDir>

#include "frame/message_box.h"
#include "suppliers/catalogue/rules/catalogue_import.h"

namespace suppliers {
namespace {

void offerMissing(const QString& problem, const QString& folder, const QStringList& names) {
  // The answers count from 1, so anything but "Ja" ends here without the list.
  if (paraclass(problem + "\nNicht gefundene Dateien anzeigen?", {"Ja", "Nein"}) != 1) return;
  QStringList lines{"Folgende Dateien wurden im Pfad " + QDir::toNativeSeparators(folder) + " nicht gefunden"};
  for (const QString& name : names) lines << "File " + name + " nicht vorhanden";
  warn(lines.join('\n'));
}

}  // namespace

void glasimport(const CatalogueFormat& format, const QString& targetFolder) {
  const QString priceFile = chooseFile(format.priceFile + " der Lieferung wählen", "Katalogdaten (*.dat *.DAT)");
  if (priceFile.isEmpty()) return;
  waitwindow("Bitte Taste drücken, um den Import " + format.name + " zu starten,...");
  waitwindow("Der Katalog wird eingelesen...", Wait::Nowait);
  const ImportReport report = importCatalogue(format, targetFolder, priceFile);
  // Both flags can be set in one report; the user is then asked twice, each time with the same
  // names but another folder.
  if (report.sourceMissing)
    offerMissing("Nicht alle oder keine Source-Dateien .DAT gefunden!", report.sourceFolder, report.notImported);
  if (report.targetMissing)
    offerMissing("Nicht alle oder keine Ziel-Dateien .DBF gefunden!", targetFolder, report.notImported);
  if (report.notImported.isEmpty()) inform(format.name + " - Daten wurden fehlerfrei importiert!");
}

}  // namespace suppliers
