/*
 * Builds the internal page from a grid of tools above a list of repairs. The free functions before
 * tools() are the actions behind the tiles: they check a setting, a file or a right, call the rule
 * that does the work and report its result. The session is passed by reference from internalPage()
 * into the callbacks, so it must live as long as the page. Repairs start by double click, with a
 * note beside the list explaining the selected one.
 */
#include "launcher/pages/windows/internal_page.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/launcher/pwsource2.h"
#include "frame/access/access.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/frame.h"
#include "frame/controls/list_box.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/progress.h"
#include "launcher/pages/rules/error_analysis.h"
#include "launcher/pages/rules/internal_tools.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/maintenance.h"
#include "launcher/shell/windows/program_actions.h"
#include "platform/programs.h"

namespace launcher {
namespace {

/// In the order of `repairCaptions`.
constexpr const char* repairNotes[] = {
    "Im Feld bmpfile in clartik wird der Pfad des Linsenbildes gespeichert. In der Regel sieht diesr so aus: "
    "'\\Linsenbilder_dazorezer\\und die articleid'\nDiese Funktion ersetzt die leeren bmpfile-Felder mit "
    "'\\Linsenbilder_dazorezer\\und der articleid'",
    "Wenn die Osettings.Variable hgausbeizs auf 0 steht, dann werden Hörgeräte beim Verkauf an der PC-Kassa nicht "
    "ausgetragen\nEs bleibt der Status auf 'zur Probe' und das Vk-Datum leer. Diese Funktion vergleicht die Hörgeräte "
    "mit der bonstati und trägt den Status 'verkauft' und das VK-Datum ein!",
    "Im Lager Fassungen und Sonnenbrilen gibt es ein Feld Grösse, diese wird aus Breite, Höhe und AZG zusammengesetzt. "
    "Da dieses Feld nicht immer richtig befüllt wurde\nStehen manchmal im Feld 'Grösse' nicht die korrekten Daten. "
    "Diese Funktion befüllt die 'Grösse' mit den richtigen Werten"};

// The setting holds a bare file name, which is looked for in the fixed folder YolSql next to the
// program's own. The steps go from setting to path to file, so each message can name what is
// missing.
void startCrmProgram() {
  const QString name = oSettingSeek(&Settings::YolSqlCrm);
  if (name.isEmpty()) return refuse("Keine Datei in YolMain.ini unter 'Defaults' -'YolSqlCrm' eingetragen.");
  const QString folder = R"(..\YolSql\)";
  const QString file = resolvePath(folder + name);
  // Two things can fail: the path may lead to no folder entry at all, or the entry may name a file
  // that is not there. The entry is tested first because the second test uses it.
  if (const std::optional<Folder::Entry> program = chosenFile(file);
      !program || !program->folder.hasFile(program->name))
    return refuse("Das (in der INI-Datei eingetragene) Programm: " + folder + name + " ist nicht vorhanden!");
  startProgram({.file = file, .folder = folder});
}

void showErrorAnalysis() {
  // Only a log that cannot be read gives the message; an empty one still goes on to the analysis.
  // The bytes are converted from Windows text before they are searched.
  const std::optional<QByteArray> log = programFolder().readIfThere("infozelto.log");
  if (!log) return inform("Datei kann nicht geöffnet werden", "Info");
  showbrowser(workingList(analyseErrorLog(fromWindowsText(*log))),
              {{.caption = "Anzahl", .field = Analyse::anzahl},
               {.caption = "Zuletzt", .field = Analyse::datum},
               {.caption = "Fehlermeldung", .field = Analyse::fmeldung, .chars = 60, .stretch = true},
               {.caption = "Programm", .field = Analyse::fprog, .chars = 20},
               {.caption = "Zeile", .field = Analyse::fzeilnum, .chars = 6},
               {.caption = "Nummer", .field = Analyse::fnummer, .chars = 8}},
              "infolog - Analyse");
}

void showCardReaders() {
  inform(programPath());
  // An empty list means that no reader was found; otherwise the names are shown one below the
  // other. The program path is shown beforehand in a message of its own.
  const QStringList readers = testSignatureCard();
  inform(readers.isEmpty() ? "Es wurde kein Kartenleser gefunden." : "Gefundene Kartenleser:\n" + readers.join('\n'));
}

void showMakersCustomers() {
  // A fixed path on drive s:, so this count works just where that drive is connected. The warning
  // quotes the path as written here, not the resolved one.
  const QString stored = R"(s:\yolrechnungen\data\kunden.dbf)";
  const std::optional<Folder::Entry> customers = chosenFile(resolvePath(stored));
  if (!customers || !customers->folder.hasFile(customers->name)) return warn(QString(FILENOTEXIST_LOC) + ' ' + stored);
  waitwindow(QString::number(countMakersCustomers(*customers)));
}

void openSzkPayments() {
  // MainUser passes without a question, because the right is asked only if the name differs.
  // Everybody else needs szkdata.
  if (!sameText(oSettings.SuperUserName, u"MainUser") && !askAccess({"szkdata", true})) {
    return inform("Kein Zugriff auf SZK Zahlungen!", "Info");
  }
  showDesk("szkmain");
}

void alignRights(Session& session) {
  // The right is asked before the table is touched, so a user without it learns nothing about the
  // reference data and changes nothing.
  if (!askAccess({"yolintern", true})) return;
  // An empty reference would take every right from everybody.
  if (!session.rows<Pwsource2>().exists()) {
    return refuse(
        "Die Datei pwsource2.dbf als Referenztabelle ist nicht vorhanden!\ndaher ist ein Abgleich nicht möglich");
  }
  alignRightsCatalogue(session);
  inform("Die Tabelle pwsource2 wurde mit den Daten der Tabelle pwsource aktualisiert!");
}

// Adds the missing entries through gatherCarePurchases, which calls back with the number done and
// the total so that the progress display can follow.
void fillCarePurchases(Session& session) {
  int added = 0;
  {
    // The inner block ends the progress display before the result appears; added is declared
    // outside so that it survives the block.
    Progress progress("CPK-zuvor");
    added = gatherCarePurchases(session, [&](qint64 done, qint64 total) {
      progress.step(done, total, QString("%1 von %2").arg(done).arg(total));
    });
  }
  waitwindow(QString("Daten wurden eingepflegt - fertig\nNeue Einträge: %1").arg(added));
}

// Takes just the session, as do its neighbours, because on() in tools() accepts actions of exactly
// that form.
void rebuildHearingHistory(Session& session) {
  const int added = hghistorie_umbau(session);
  inform(QString("Die HG-Historie wurde ergänzt. Neue Einträge: %1").arg(added));
}

void noteCashRegisters(Session& session) {
  const int found = markCashRegisters(session);
  inform(QString("Arbeitsplätze mit PC-Kassa: %1").arg(found));
}

void reorganizeViews(Session& session) {
  view_reorganizer(session);
  inform("Aktion durchgeführt");
}

QWidget* tools(Session& session) {
  // Turns a function that takes a session into a tile action without parameters. The function
  // pointer is copied, as it is a parameter of this lambda, while the session is kept by
  // reference.
  const auto on = [&session](void (*action)(Session&)) { return [&session, action] { action(session); }; };
  // Read once while the page is built. The two tiles that depend on it do not follow a later
  // change of the setting.
  const bool isMaker = oSettings.yolproject == 1;
  return tileGrid(
      {tile("cmdAktiRefresh", "Refresh Aktiv", "arrow-repeat", on(delaktivfornotaktuell)),
       tile("cmdFilialen", "Filialen", "shop", opening(windows::filialen)),
       tile("cmdMaLeistung", "Verkauf u. Werkstatt", "tools", opening("provmain")),
       tile("cmdCRM_SMS", "CRM u. SMS start", "chat-dots", startCrmProgram),
       tile("cmdCrmSms", "HG-Historie", "ear", on(rebuildHearingHistory)),
       tile("cmdKassaTerminalServ", "PC-Kassa in Terminal", "pc-display", on(noteCashRegisters)),
       tile("cmdCustrelship", "Customer Relationship", "person-heart", opening("custrelship")),
       tile("cmdZpkzuvor", "CPK-zuvor", "droplet", on(fillCarePurchases)),
       tile("cmdinfolog", "infolog - Analyse", "bug", showErrorAnalysis)->tip("Analyse der infolog"),
       tile("cmdrkvotest", "rkvotest", "sim", showCardReaders)->tip("Registrierkassenverordnung Test"),
       tile("cmdSchnittstellen", "Schnittstellen", "plug", opening(windows::setInterfaces))
           ->tip("Externe Schnittstellen"),
       tile("cmddoppelte", "Doppelte Stammdaten", "people", opening("doppeltemerge"))
           ->tip("doppelte Stammkunden Liste"),
       tile("cmdDuzura", "Duzura", "123", showMakersCustomers),
       onlyIf(isMaker, tile("cmdsmb", "Set SMB Parameters", "hdd-network", setsmbparameters)),
       onlyIf(isMaker, tile("cmdPwSource", "Set PW-Source", "key", on(alignRights))),
       tile("cmdszk", "SZK - Zahlungen", "cash-coin", openSzkPayments),
       tile("cmdmailingauswertung", "Mailing-Auswertungen", "envelope-paper", opening("mailingauswertungen")),
       tile("cmdmesskalibrier", "Mess-Zentrier-Kalibrier", "rulers", opening("kalibrier")),
       tile("cmdmitarbeiter", "Mitarbeiter Erfolg", "graph-up-arrow", opening("mitarbeiterauswertung")),
       tile("cmdYolKunden", "Yol Kunden", "buildings", opening("yolauswertung")),
       tile("cmdviewreorganizer", "VIEW reorganizer", "table", on(reorganizeViews))},
      4);
}

// The rows of the list are the common key: the same row picks the caption, the note and the repair
// to run.
QWidget* repairs(Session& session) {
  auto* list = new ListBox("lstdointern", 40);
  list->setEntries(repairCaptions());
  // Rows count from 0 and dointern is given numbers from 1, so a double click on the first row
  // passes 1. Inserting or moving a caption therefore also shifts the number passed.
  list->tip("Ein Doppelklick startet die Reparatur")->onDoubleClick([list, &session] {
    dointern(session, list->currentRow() + 1);
  });
  MemoBox* note = ui::memoInput("tsInfo")->readOnly();
  // Without a selection the row is -1, which max turns into 0, so the first note is shown. There
  // is no upper check: each caption needs an entry in repairNotes at the same position.
  const auto explain = [list, note] { note->setValue(repairNotes[std::max(list->currentRow(), 0)]); };
  list->onChange(explain);
  // Fills the note at once, since onChange reports later changes only.
  explain();
  QWidget* both = ui::row({ui::grow(list), ui::grow(note)}, 5);
  // The height hint of the two controls is ignored, so long contents do not push the page taller;
  // the minimum below keeps them readable when space is short.
  both->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  both->setMinimumHeight(76);
  return both;
}

}  // namespace

QWidget* internalPage(Session& session) {
  return ui::group({}, ui::column({tools(session), ui::grow(repairs(session))}));
}

}  // namespace launcher
