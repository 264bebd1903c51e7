/*
 * Builds the bookkeeping page of the launcher from four cards of tiles. Three cards share the
 * upper row and the fourth lies below. Most tiles open a window, while the ELDA tile goes through
 * startElda, which chooses between a web portal and a local program. The export caption is derived
 * from the accounting interface in oSettings, and that same caption decides whether the export
 * tile and its card are shown.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "frame/contracts/money.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"
#include "platform/http.h"
#include "platform/opener.h"
#include "platform/programs.h"

namespace launcher {
namespace {

/// Empty when the shop has no accounting interface.
QString exportCaption() {
  // The first matching beginning wins, so BMDNTCS has to stand before BMD: a setting of "BMDNTCS"
  // also begins with "BMD" and would otherwise get the plain BMD caption. YOLTORZL needs a row of
  // its own because it ends with RZL but does not begin with it.
  constexpr std::pair<const char*, const char*> captions[] = {{"RZL", "Export zu RZL"},
                                                              {"EMAIL", "Export zu BMD für E-Mail"},
                                                              {"BMDNTCS", "Export zu BMDNTCS"},
                                                              {"BMD", "Export zu BMD"},
                                                              {"YOLTORZL", "Export zu RZL"}};
  for (const auto& [beginning, caption] : captions) {
    if (beginsWith(oSettings.BuchhaltungSchnittstelle, QString(beginning))) return caption;
  }
  return {};
}

// This firm works in the browser and needs the portal host; other installations start the program
// named by EldaProg. Each way checks its setting first and ends with a message if it is blank.
void startElda() {
  if (isFirm("VANTERO")) {
    if (isBlank(oSettings.EldaPortalHost))
      throw Refusal("Die Adresse des ELDA-Portals ist in den Programmeinstellungen nicht eingetragen.");
    const QUrl portal =
        serviceUrl(oSettings.EldaPortalHost, "/cdscontent/", {{"contentid", "10007.839312"}, {"portal", "eldaportal"}});
    return openAddress(portal.toString());
  }
  // The empty name is tested before the search, because the second message quotes the file name
  // and would otherwise have a gap in it.
  const Program elda{oSettingSeek(&Settings::EldaProg)};
  if (elda.file.isEmpty()) return refuse("Keine Datei in yolmain.ini unter 'DefaultsKK' -'EldaProg' eingetragen.");
  if (findProgram(elda).isEmpty()) {
    return refuse("Das (in der INI-Datei eingetragene) Elda Programm: " + elda.file + " ist nicht vorhanden!");
  }
  startProgram(elda);
}

QWidget* invoicesCard() {
  return tileCard(
      "Rechnungen",
      {tile("Tscommandbutton1", "AR Rechnungen", "receipt", opening("rechall"), "Rechnungen an Kunden"),
       tile("Tscommandbutton2", "Mahnungen", "exclamation-circle", opening("mahnung"), "Offene Rechnungen einmahnen"),
       tile("Tscommandbutton5", "Sammelrechnung", "collection", opening("sammelrech"), "Mehrere Aufträge verrechnen")
           ->visibleWhen([] { return oSettings.sammel != "0"; })});
}

QWidget* registerCard() {
  using enum windows::DayViewArguments::Kind;
  // Returns a second lambda that holds its own copy of kind, since the tile runs it long after
  // this function has returned.
  const auto view = [](windows::DayViewArguments::Kind kind) { return [kind] { DoForm(windows::tagsicht, {kind}); }; };
  return tileCard("PC-Kassa",
                  {tile("Tscommandbutton4", "Tagessicht PC-Kassa", "calendar-day", view(Day), "Die Belege eines Tages"),
                   tile("Tscommandbutton8", "Übersicht PC-Kassa", "bar-chart-line", view(Overview),
                        "Die Umsätze eines Zeitraums")});
}

QWidget* eldaCard() {
  return tileCard("Elda", {tile("Tscommandbutton3", "ELDA starten", "send", startElda, "Abrechnungen übermitteln"),
                           tile("Tscommandbutton7", "ELDA Daten ansehen", "file-earmark-arrow-up", opening("eldacheck"),
                                "Was gesendet wurde"),
                           tile("Tscommandbutton6", "ELDA Retourdaten ansehen", "file-earmark-arrow-down",
                                opening("eldaretcheck"), "Die Antworten der Kassen")});
}

QWidget* otherCard() {
  // The tile starts with an empty caption; the tracked callback below supplies the text from
  // exportCaption().
  Button* toAccounts = tile("cmdSchnittstelle_rzl_bmd", {}, "box-arrow-up-right", opening(windows::export2fibu),
                            "Buchungen für die Buchhaltung");
  ui::track(toAccounts, [toAccounts] { toAccounts->setText(exportCaption()); });
  const auto hasInterface = [] { return !exportCaption().isEmpty(); };
  QWidget* card = tileCard(
      "Sonstige",
      {onlyIf(isPilotInstallation(),
              tile("cmdLiefers", "ER Rechnungen", "inbox", opening(windows::liefers), "Rechnungen der Lieferanten")),
       toAccounts->visibleWhen(hasInterface)},
      3);
  // The condition joins those of the two tiles. At a shop that is no pilot and has no interface,
  // the heading would otherwise stand over an empty card.
  ui::visibleWhen(card, [hasInterface] { return isPilotInstallation() || hasInterface(); });
  return card;
}

/// "Buchhaltung": the money windows that belong to no one customer.
class AccountingPage : public QWidget {
 public:
  explicit AccountingPage(Context&) {
    ui::fill(this,
             ui::column({ui::grow(ui::row({ui::grow(invoicesCard()), ui::grow(registerCard()), ui::grow(eldaCard())})),
                         otherCard()}));
  }
};

}  // namespace

REGISTER_PANEL(AccountingPage, Place::AccountingPage);

}  // namespace launcher
