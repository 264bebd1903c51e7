/*
 * Prints or exports order data for the list of active orders. One path takes the rows it is given
 * and asks whether to print them or write them to Excel. The other opens the filter dialog, turns
 * its OrderSelection into orders and prints those. Both printing paths let the user pick the
 * destination, and both entry functions end without output when there is nothing to print or the
 * user backs out.
 */
#include "launcher/dashboards/windows/order_printing.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/date_range.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/active_orders.h"
#include "launcher/dashboards/windows/dashboard_windows.h"

namespace launcher {
namespace {

constexpr qint64 activeListReport = 10280;

// Collects branch, period, kind and state and returns them as one OrderSelection.
class OrderFilterDialog : public Dialog<OrderSelection> {
 public:
  OrderFilterDialog() : Dialog({.name = "paraclassfilter", .caption = "Bitte Filterauswahl treffen..."}) {
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered));
    kind_ = ui::optionInput("opgAuftragsart", numberedChoices({"Brillen", "Kontaktlinsen", "Hörgeräte", "alle"}));
    state_ = ui::optionInput("opgAuftragszustand", numberedChoices({"offen", "erledigt", "alle"}));
    // Proposes the current month up to today.
    dates_ = new DateRange({firstOfMonth(today()), today()});
    setContent(
        ui::column({ui::group("Filiale und Zeitraum", ui::fields({{"Filiale", branch_}, {"Auftragsdatum", dates_}})),
                    ui::row({ui::grow(ui::group("Auftragsart", kind_->withValue(int(OrderKind::None))->stacked())),
                             ui::grow(ui::group("Auftragszustand", state_->stacked()))})}));
    setbuttons({{Cmd::Okay, "drucken", "Auftragsliste drucken", [this] { confirmChoice(); }, "printer"},
                {Cmd::Back, "abbrechen", "Abbrechen und zurück"}});
  }

 private:
  // The refusal is thrown before finish(), so no selection is returned for a bad period. A single
  // day is valid, as from and to may be equal. A missing end date is refused as well, because an
  // invalid QDate compares as earlier than a valid one.
  void confirmChoice() {
    const Period period = dates_->period();
    if (!period.from.isValid() || period.to < period.from) throw Refusal("Bitte einen gültigen Zeitraum eingeben.");
    // The option numbers are cast directly to the enums, so the order of the captions above has to
    // match the enum values.
    finish({OrderSelection::State(state_->value().toInt()), OrderKind(kind_->value().toInt()), branch_->value().toInt(),
            period});
  }

  ComboBox* branch_;
  OptionGroup* kind_;
  OptionGroup* state_;
  DateRange* dates_;
};

// Copies each slot into report data and adds two values worked out from it, the name of the order
// kind as "art" and the due time as "um".
void printSlots(const std::vector<Record>& slots) {
  std::vector<ReportData> rows;
  for (const Record& slot : slots)
    rows.push_back(ReportData(slot).set("art", kindName(orderOf(slot).kind)).set("um", dueTimeOf(slot)));
  print([&] { return lilaReportOf(activeListReport, ReportData().set("rows", rows)); }, Destination::dialog());
}

// Without the right "excelexport" nothing is written and this method itself shows no message.
void exportSlots(const std::vector<Record>& slots) {
  if (!granted("excelexport")) return;
  const QString folder = resolveFolder(oSettings.ExcelExportPath);
  const Folder::Entry file = folder.isEmpty() ? Folder::Entry{programFolder(), "Aktiv.xls"}
                                              : *chosenFile(pathWithin(folder, "Aktiv.xls"), true);
  // The columns come from the definition of the Aktiv table, not from the grid on screen.
  writeExcel(file, slots, exportColumns(*tableOf<Aktiv>()));
  warn("Daten wurden ordnungsgemäß nach\n" + QDir::toNativeSeparators(file.folder.pathOf(file.name)) + "\nexportiert");
}

}  // namespace

// Ties the dialog to the window name through which makeauftragliste() opens it.
REGISTER_WINDOW(OrderFilterDialog, paraclassfilter);

void printorexport(const std::vector<Record>& curaktiv) {
  if (curaktiv.empty()) return;
  const int answer =
      paraclass("\nWollen Sie die Daten\ndrucken oder exportieren?", {"drucken", "exportieren", "abbrechen"});
  // Answers count from 1 in the order of the buttons; "abbrechen" is 3 and matches neither test.
  if (answer == 1) printSlots(curaktiv);
  if (answer == 2) exportSlots(curaktiv);
}

// A cancelled dialog ends quietly, whereas a selection without orders is reported. The subtitle
// describes the selection, so the printed list shows what it was filtered by.
void makeauftragliste(const Session& session) {
  const auto selection = DoFormRetVal(paraclassfilter);
  if (!selection) return;
  const Rows<Cur4LL> orders = makeAuftragListe(session, *selection);
  if (orders.empty()) return warn("Für diesen Zeitraum gibt es keine Aufträge!");
  print(Report{"auftragsliste.lst",
               ReportData{{"title", "Auftragsliste"}, {"subtitle", describe(session, *selection)}}.set("rows", orders)},
        Destination::dialog());
}

}  // namespace launcher
