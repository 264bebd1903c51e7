/*
 * Offers the choices of month, output, branch and last order, and turns them into one list of lens
 * exchanges. The constructor builds the controls and abotausch reads them when it is called, so
 * the choices live nowhere but in the controls. abotausch fetches the matching rows once and then
 * takes one of three ways out: a browser window, a .dbf file or a printed report. The numbers of
 * the choices link the controls to the code, so reordering a caption list changes what a choice
 * does.
 */
#include "messaging/notifications/windows/lens_exchange_panel.h"

#include "core/messages.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "frame/controls/choices.h"
#include "frame/controls/layout.h"
#include "frame/controls/text_box.h"
#include "frame/dialogs/pick_list.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/ui.h"
#include "messaging/notifications/rules/lens_exchange.h"

namespace messaging {
namespace {

using L = LensExchange;

/// Where the list goes, by the numbers of its choices.
enum Delivery { Screen = 1, File, Print, PhoneList, OrderList, Labels };

/// The report of each printed output, by its codes in the catalogue.
ReportKey reportFor(int output) {
  // Labels fall to the default. Screen and File do not get this far, because abotausch has
  // returned for both before it looks for a report.
  switch (output) {
    case Print: return {"ABO", "", "TAUS"};
    case PhoneList: return {"LIST", "", "TEL"};
    case OrderList: return {"LIST", "2", "BEST"};
    default: return {"ABO", "", "ETIK"};
  }
}

// Keeps the order of the rows it is given, so sorting has to be done before the call.
std::vector<ReportData> reportRows(const Rows<L>& rows, int month) {
  std::vector<ReportData> data;
  for (const Row<L>& row : rows) {
    data.push_back(ReportData{
        {"re_bez_b", row[L::re_bez]}, {"li_bez_b", row[L::li_bez]}, {"termin", ""}, {monthFlag(month), row[L::t_monat]}}
                       .add(row));
  }
  return data;
}

}  // namespace

LensExchangePanel::LensExchangePanel(Session& session) : session_(session) {
  month_ = ui::optionInput("optAbo", numberedChoices({"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep",
                                                      "Okt", "Nov", "Dez"}))
               ->withValue(1);
  // The choices are numbered from 1 in the order of Delivery: "Bildschirm" gives 1 for Screen,
  // "Etiketten ab Zeile" gives 6 for Labels.
  output_ = ui::optionInput("optAusgabe", numberedChoices({"Bildschirm", "Datei", "Drucken", "Tel. Liste",
                                                           "Bestell Liste", "Etiketten ab Zeile"}))
                ->stacked(1)
                ->withValue(1);
  branches_ = ui::optionInput("optFiliale", numberedChoices({"Aktuelle Filiale", "Alle Filialen"}))->withValue(1);
  lastOrder_ = ui::checkInput("chkLastOrder", "Letzter Auftrag");
  // Leaving the field with 0 puts 1 back, as label rows count from 1.
  firstRow_ = ui::numberInput("txtZeile", 2, 0)->withValue(1)->onLeave([this] {
    if (firstRow_->value().toInt() < 1) firstRow_->setValue(1);
  });
  ui::fill(this, ui::column({ui::group("Abo-Monat", month_),
                             ui::row({ui::group("Ausgabe", ui::row({output_, firstRow_}, 4)),
                                      ui::group("Filiale", ui::column({branches_, lastOrder_})), ui::stretch()}),
                             ui::stretch()}));
}

bool LensExchangePanel::abotausch() {
  const int month = int(month_->value().toInt());
  // Branch choice 1 limits the list to the own branch, choice 2 makes ownBranchOnly false.
  const Rows<L> rows = lensExchanges(session_, {.month = month,
                                                .ownBranchOnly = branches_->value().toInt() == 1,
                                                .lastOrderOnly = lastOrder_->value().toBool()});
  if (rows.empty()) {
    warn(NODATAFOUND_LOC);
    return false;
  }
  const int output = int(output_->value().toInt());
  const Cursor<L> list = workingList<L>(rows);
  if (output == Screen) {
    showbrowser(list,
                {{.caption = "Name", .field = L::name, .chars = 20},
                 {.caption = "Vorname", .field = L::vorname, .chars = 16},
                 {.caption = "Telefon", .field = L::telefon1, .chars = 16},
                 {.caption = "Lieferant R", .field = L::re_lie, .chars = 14},
                 {.caption = "Lieferant L", .field = L::li_lie, .chars = 14},
                 {.caption = "Auftrag", .field = L::lf_nr},
                 {.caption = "Datum", .field = L::datum}},
                "Abotausch");
    return true;
  }
  if (output == File) {
    // The mail merge's data sources, where the desk's letters find it.
    const Folder sources = programFolder().madeFolder("Serienbrief\\Datenquellen");
    const QString file = chooseFileToSave("Speichern unter", "In Datei speichern (*.dbf)", sources.path());
    if (file.isEmpty()) return false;
    return guarded([&] {
      // The ending is added when it is missing in any case: "Mai" becomes "Mai.dbf", "Mai.DBF"
      // stays as it is.
      writeLensExchangeFile(*chosenFile(file.endsWith(".dbf", Qt::CaseInsensitive) ? file : file + ".dbf", true), rows,
                            month);
    });
  }
  // The report is looked up before the question, and its layout name is read once an entry has
  // been found.
  const auto entry = findReport(reportFor(output));
  if (!entry || !layoutExists((*entry)[Repolist::cdosname])) {
    warn(REPORTNOTFOUND_LOC);
    return false;
  }
  const int answer = paraclass("Wollen Sie die Liste auf dem Bild-\r\nschirm anzeigen oder ausdrucken?",
                               {"Drucken", "Anzeigen", "Abbrechen"});
  if (answer != 1 && answer != 2) return true;
  Rows<L> printed = rows;
  if (output == Labels) {
    // Equal names keep the order of the query. The sort must come before reportRows builds the
    // report's data.
    std::stable_sort(printed.begin(), printed.end(),
                     [](const Row<L>& a, const Row<L>& b) { return a[L::name].toLower() < b[L::name].toLower(); });
  }
  Report report = reportOf(*entry, ReportData{}.set("rows", reportRows(printed, month)));
  // The lower limit is applied again here because the field corrects itself when it is left, not
  // while it is being typed in.
  if (output == Labels) report.firstLabel = std::max(1, int(firstRow_->value().toInt()));
  return bool(print(report, Destination::answered(answer)));
}

}  // namespace messaging
