/*
 * Two batch jobs share one pattern: check the right "lieferant", loop over Cataloginfo rows, run
 * the work through attempt() and report the collected failures once at the end. The first
 * downloads through one PortalClient, drives the UpdatePanel meanwhile and calls takeOver() after
 * the loop. The second needs no portal login: it reads the local cataloginfo table and passes its
 * catalogues one by one to a single FrameTransfer.
 */
#include "launcher/pages/windows/portal_update.h"

#include <QScopeGuard>

#include "core/files.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/access/access.h"
#include "frame/dialogs/progress.h"
#include "suppliers/portal/rules/frame_transfer.h"

namespace launcher {
namespace {

using namespace suppliers;

/// Notes a failure under the name, in place of throwing it.
void attempt(const QString& name, QStringList& failures, const std::function<void()>& step) {
  // Only Error is caught; another kind of exception still ends the whole run.
  try {
    step();
  } catch (const Error& error) {
    // simplified() turns line breaks in the message into spaces, so that one failure stays one
    // line for shortList().
    failures << name + ": " + error.message().simplified();
  }
}

QString shortList(const QStringList& lines) {
  // Of 15 failures the first 12 are shown, followed by "... und 3 weitere"; with 12 or fewer
  // nothing is added.
  constexpr int most = 12;
  const QString rest = lines.size() > most ? QString("\n... und %1 weitere").arg(lines.size() - most) : QString();
  return lines.mid(0, most).join('\n') + rest;
}

}  // namespace

void updateFromPortal(PortalGoods goods, UpdatePanel& panel) {
  if (!granted("lieferant")) return;
  const QString user = oSettingSeek(&Settings::clportaluserid);
  const QString password = oSettingSeek(&Settings::clportalpassword);
  waitwindow("UserId: " + user, Wait::Nowait);
  if (user.isEmpty() || password.isEmpty()) return warn("Zugangsdaten zum CL Portal sind noch nicht hinterlegt!");
  const bool frames = goods == PortalGoods::Frames;
  if (!confirm(frames ? "Fassungskataloge aktualisieren?" : "Kontaktlinsenkataloge aktualisieren?")) return;

  PortalClient portal(user, password);
  const Cursor<Cataloginfo> catalogues = workingList(portal.getcataloginfos());
  catalogues.setFilter(cataloguesOf(goods));
  if (catalogues.isEmpty()) return inform("Das Portal bietet keine passenden Kataloge an.");
  panel.showCatalogues(frames ? "Aktualisiere Fassungs-Katalog" : "Aktualisiere CL-Katalog", catalogues);
  // Set up once the panel shows the catalogues, so the returns above leave its state alone. From
  // here on every way out of the function, an exception included, ends the panel's use.
  const auto leavePanel = qScopeGuard([&panel] { panel.leave(); });
  QStringList failures;
  for (const Row<Cataloginfo>& catalogue : catalogues.rows()) {
    // Moves the cursor behind the panel's grid along with the loop, so that the list can follow
    // the catalogue being fetched.
    catalogues.go(catalogue.recno());
    panel.showProgress("Datenupdate für " + catalogue[Cataloginfo::name1] + " wird ausgeführt...");
    attempt(catalogue[Cataloginfo::name1], failures, [&] { portal.getSubCatalog(catalogue); });
  }
  panel.showProgress("Die Daten werden eingepflegt, dies kann ein wenig dauern...");
  // Runs even when some downloads failed, so that the others are still brought in; its own failure
  // is listed as "Einpflegen".
  attempt("Einpflegen", failures, [&] { portal.takeOver(goods); });
  panel.showProgress({});
  if (failures.isEmpty()) return inform("Alle Kataloge wurden aktualisiert!", "Yol Software GmbH");
  warn("Nicht aktualisiert wurden:\n" + shortList(failures), "Yol Software GmbH");
}

void transferFrameCatalogues(const Session& session) {
  if (!granted("lieferant")) return;
  if (!hasPortalTable("cataloginfo.dbf")) {
    const Folder::Entry table = cataloginfoTable();
    return inform("Datei " + table.folder.pathOf(table.name) + " nicht vorhanden", "Info");
  }
  FrameTransfer transfer;
  QStringList failures;
  for (const Row<Cataloginfo>& catalogue : readDbase<Cataloginfo>(cataloginfoTable())) {
    if (!isTransferred(catalogue)) continue;
    const QString id = catalogue[Cataloginfo::companyid];
    const QString name = catalogue[Cataloginfo::name1];
    // Without isFilled(), a catalogue with an empty company id would match a supplier whose id is
    // empty too.
    const auto supplier = session.find<Firmen>(Firmen::companyid == id && Firmen::companyid.isFilled());
    // A missing supplier or table is told on the spot and the loop goes on; only an Error from
    // datatranslate() enters the list shown at the end.
    if (!supplier) {
      inform("Die Company Id " + id + " des Lieferanten " + name + "\nIst inder Lieferantenverwaltung nicht vorhanden!",
             "Info");
    } else if (!hasPortalTable(catalogueTableName(catalogue))) {
      informBriefly(name + " nicht vorhanden", 2000);
    } else {
      Progress progress(name, Progress::Escape::Ignored, 0);
      progress.pulse();
      attempt(name, failures, [&] { transfer.datatranslate(catalogue, (*supplier)[Firmen::kurzname]); });
    }
  }
  if (failures.isEmpty()) return inform("Daten wurden transponiert", "Info");
  warn("Nicht eingepflegt wurden:\n" + shortList(failures), "Info");
}

}  // namespace launcher
