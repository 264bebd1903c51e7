/*
 * Builds the support page from three groups: a recorder of clicks and keys, a form that writes an
 * incident to info.log, and a search for a field name across tables. The handlers that show, save
 * or copy the recording rely on the enabled condition of their button row.
 */
#include <QApplication>
#include <QClipboard>

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/controls/list_box.h"
#include "frame/controls/text_rows.h"
#include "frame/dialogs/pick_list.h"
#include "frame/error_handler.h"
#include "frame/presets/preset_pages.h"
#include "frame/support/event_log.h"
#include "frame/support/field_search.h"
#include "frame/ui.h"

namespace {

void browseEvents() {
  std::vector<QStringList> rows;
  for (const auto& entry : EventLog::installed()->entries()) {
    rows.push_back({entry.tdatumzeit.toString("dd.MM.yyyy HH:mm:ss"), entry.cevent});
  }
  showbrowser(textRows(rows, 2), textColumns({"Zeit", "Ereignis"}, rows), "Aufgezeichnete Ereignisse");
}

void exportEvents() {
  EventLog::installed()->ToXML();
  inform("Die Ereignisse stehen in der Datei\n" + programPath("eventlog.xml"));
}

QWidget* recorder() {
  auto* start = ui::button("cmdAufzeichnen", "Aufzeichnung starten", EventLog::install)->withIcon("record-circle");
  // Once a log is installed the button stays disabled, so a running recording is not started
  // again.
  start->enabledWhen([] { return !EventLog::installed(); });
  QWidget* results =
      ui::row({ui::button("cmdEreignisse", "anzeigen", browseEvents),
               ui::button("cmdXml", "als XML speichern", exportEvents), ui::button("cmdText", "als Text kopieren", [] {
                 QApplication::clipboard()->setText(EventLog::installed()->ToSDF());
               })});
  // The null test has to come first: before the recording starts there is no log, and the three
  // handlers dereference it.
  ui::enabledWhen(results, [] { return EventLog::installed() && !EventLog::installed()->entries().empty(); });
  return ui::group(
      "Bedienung aufzeichnen",
      ui::column({ui::label("Merkt sich bis zum Programmende die letzten 500 Klicks und Tasten, ohne Kennwörter.",
                            Label::Look::Note),
                  ui::row({start, results})}));
}

QWidget* incident() {
  auto* matter = ui::textInput("txtTatbestand")->wide();
  auto* trigger = ui::textInput("txtAusloeser")->wide();
  auto* call = ui::textInput("txtAufruf")->wide();
  auto* write = ui::button("cmdVorfall", "in info.log schreiben", [=] {
    // Checked before anything is written, so a blank matter leaves the log and the typed text as
    // they were.
    if (isBlank(matter->text())) throw Refusal("Bitte den Tatbestand eingeben!");
    // Customer and order are read at the click, not when the page is built, so they belong to the
    // work in hand at that moment.
    infowrite(oSettings.ShopNumber, matter->text(), trigger->text(), call->text(),
              QString("Kunde %1, Auftrag %2").arg(workContext().kd_nr).arg(workContext().lf_nr));
    // Emptied after the write, so the input survives if infowrite() throws.
    for (TextBox* box : {matter, trigger, call}) box->setValue("");
    waitwindow("Der Vorfall wurde festgehalten.", Wait::Nowait);
  });
  return ui::group("Vorfall festhalten",
                   ui::fields({{"Tatbestand", matter}, {"Auslöser", trigger}, {"Aufruf", call}, {"", write}}));
}

QWidget* fieldSearch() {
  auto* field = ui::textInput("txtFeld")->wide()->withValue("name");
  auto* hits = new ListBox("lstTabellen");
  const auto search = [=] {
    const QString name = field->text().trimmed();
    // Hits among the declared tables stand ahead of those found in the data folder; the message
    // appears when both lists are empty.
    hits->setEntries(declaredTablesWith(name) + findFieldInTables(name, dataFolder()));
    if (hits->count() == 0) inform(NODATAFOUND_LOC);
  };
  return ui::group(
      "Feld in den Tabellen suchen",
      ui::column(
          {ui::row({field->onEnter(search), ui::button("cmdFeld", "suchen", search)->withIcon("search")}), hits}));
}

}  // namespace

QWidget* supportPage() {
  return ui::row({ui::grow(ui::column({recorder(), ui::grow(incident())}), 2), ui::grow(fieldSearch())});
}
