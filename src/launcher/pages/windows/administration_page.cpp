
/*
 * Builds the master data page, whose content depends on the firm, on folders below the data folder
 * and on tables in the database. The constructor first makes the two firm-specific cards and then
 * chooses the layout according to whether either exists. Most tiles open a window directly;
 * working hours, SZK transmission and staff evaluation go through methods that use the session,
 * check something first or report a result.
 */
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/procedures/employees.h"
#include "frame/access/access.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/settings.h"
#include "frame/contracts/staff.h"
#include "launcher/pages/rules/szk_transmission.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

// The presence of a folder serves as the switch for a tile, so a feature appears once its folder
// exists when the page is built.
bool hasDataFolder(const QString& name) { return dataFolder().folder(name).has_value(); }

/// "Verwaltung": the master data, and the windows that only some firms have.
class AdministrationPage : public QWidget {
 public:
  explicit AdministrationPage(Context& context) : session_(context.session()) {
    QWidget* firms = tileCard("Dorvant", fittingTiles());
    QWidget* more = tileCard("SZK und SMS", szkTiles());
    // A card may be null here, which stands for a group without tiles. Without both cards the
    // general one fills the page and is laid out with 3 instead of 2.
    if (!firms && !more) {
      ui::fill(this, tileCard("Verwaltung", generalTiles(), 3));
      return;
    }
    // The weights 5 and 2 give the general tiles about five sevenths of the spare width.
    ui::fill(this,
             ui::row({ui::grow(tileCard("Verwaltung", generalTiles(), 2), 5), ui::grow(ui::column({firms, more}), 2)}));
  }

 private:
  std::vector<QWidget*> generalTiles() {
    return {
        tile("cmdMenuDoc", "Ärzte", "clipboard2-pulse", opening("doctor"), "Verordner und ihre Adressen"),
        tile("cmdMenuLief", "Lieferanten", "truck", opening("firmen"), "Adressen, Konditionen, Vertreter"),
        tile("cmdMenuKassen", "Krankenkassen", "hospital", opening("kassen"), "Versicherungen und Tarife"),
        tile("cmdMenuMA", "Mitarbeiter", "people", opening(windows::employee), "Personaldaten"),
        tile("Tscommandbutton2", "Passwörter", "key", opening(windows::passwortneu), "Kennwörter und Berechtigungen"),
        tile(
            "cmdArbeitszeit", "Stundenverwaltung", "clock-history", [this] { openWorkingHours(); },
            "Dienstplan und Arbeitszeiten"),
        tile("cmddsgv", "DSGV", "shield-lock", opening("dsgvo_ArbMapDsgv"), "Unterlagen zum Datenschutz"),
        tile("Tscommandbutton8", "Kontenplan", "journal-text", opening("kontenplan"), "Konten der Buchhaltung"),
        onlyIf(hasDataFolder("zelto\\glaspreferenz"), tile("Tscommandbutton3", "Glas-Administration", "eyeglasses",
                                                           opening("glasadministration"), "Bevorzugte Gläser")),
        onlyIf(hasDataFolder("zelto\\jahresplan"), tile("Tscommandbutton5", "Jahresplaner", "calendar3",
                                                        opening(windows::jahresplaner), "Das Jahr im Überblick"))};
  }

  // For DORVANT the list holds four tiles, for KESTRANOVA the first two; other firms get an empty
  // list and so no card.
  static std::vector<QWidget*> fittingTiles() {
    if (!isFirm("KESTRANOVA", "DORVANT")) return {};
    return {
        tile("Tscommandbutton6", "CL-Pakete", "box-seam", opening("cppaket")),
        tile("Tscommandbutton7", "LOT-Nummern", "upc-scan", opening(windows::kassensearch, {"LOT"})),
        onlyIf(isFirm("DORVANT"), tile("cmdAnpassRaum", "Anpasser Termine", "calendar-week", opening("raumtermine"))),
        onlyIf(isFirm("DORVANT"),
               tile("cmdPerioden", "Termin Perioden", "calendar-range", opening(windows::raumzuteilung)))};
  }

  std::vector<QWidget*> szkTiles() {
    // WULVEN is left out on purpose of this flag and added again at the transmission tile below:
    // it may send SZK data but gets no SZK overview. NARVEL gets the SMS tile, transmission and
    // overview, and KESTRANOVA additionally the staff evaluation.
    const bool hasSzk = isFirm("KESTRANOVA", "VANTERO", "KALVO", "TRAMOSK", "NARVEL");
    return {
        onlyIf(isFirm("KESTRANOVA", "NARVEL"), tile("Tscommandbutton4", "Serien SMS", "chat-dots", opening("desksms"))),
        onlyIf(hasSzk || isFirm("WULVEN"),
               tile("Tscommandbutton1", "SZK übermitteln", "cloud-upload", [this] { sendSzk(); })),
        onlyIf(hasSzk, tile("cmdDuzura", "SZK-Übersicht", "list-check", opening("szkeasy"))),
        onlyIf(isFirm("KESTRANOVA"),
               tile("cmdSZK", "Mitarbeiter Erfolg", "graph-up-arrow", [this] { evaluateStaff(); }))};
  }

  // A database without the table arbeitsplan cannot show the schedule, so the tutorial on
  // recording working hours opens instead. The table is looked up at each click.
  void openWorkingHours() {
    if (session_.database().hasTable("arbeitsplan")) {
      showDesk(windows::arbeitszeit);
    } else {
      DoForm(windows::showtutorial, {"Arbeitszeiterfassung"});
    }
  }

  void sendSzk() {
    // An empty result is reported as a missing target path; otherwise it names the place the data
    // was copied to and goes into the message.
    const QString file = transmitSzk(session_);
    inform(file.isEmpty() ? "Noch kein SZK für NextCloud Pfad eingerichtet!"
                          : "SZK Daten wurden nach " + file + " kopiert\nund wurden an Yol überliefert!");
  }

  /// The first right opens everybody's figures; without it one sees one's own.
  void evaluateStaff() {
    // The user returned here may be someone other than the person logged in to the launcher, so
    // the evaluation follows this result. Without a user nothing opens.
    const auto user = askAccess({.right = "leistfass", .protocol = true});
    if (!user) return;
    const auto employee = findEmployee(session_, user->cEmpKurz);
    // The first character of em_pwcode decides: "1000" leads to GENERAL, "0100" to the user's own
    // short code. A user without an employee record also gets the own code, because the test for
    // the record comes first.
    const bool seesAll = employee && (*employee)[Employ::em_pwcode].startsWith('1');
    DoForm(windows::mitarbeiterauswertung, {seesAll ? "GENERAL" : user->cEmpKurz});
  }

  // Held by reference and used by the tile callbacks, so the session has to outlive the page.
  Session& session_;
};

}  // namespace

REGISTER_PANEL(AdministrationPage, Place::AdministrationPage);

}  // namespace launcher
