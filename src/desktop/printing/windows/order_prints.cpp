/*
 * Finds the report for a sheet or a print button, asks for what it still needs and prints it.
 * printSheet goes by the kind of order and the sheet, printForButton by the button's table row;
 * both end in printEntry unless a special report, an order list or a label is wanted. The data
 * comes from sheetData or ordersAfter, and a cancelled date prompt ends the printing.
 */
#include "desktop/printing/windows/order_prints.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/repobutton.h"
#include "data/tables/orders/order_head.h"
#include "desktop/printing/rules/sheet_data.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"

namespace desktop {
namespace {

using windows::CustomerOrder;

// Only prescriptions ask for a date, with `prescribed` as the offer; the answer replaces today's
// date in the data. The data is taken by value so that it can be changed here.
bool printEntry(const Row<Repolist>& entry, ReportData data, QDate prescribed) {
  if (sameText(entry[Repolist::ctype], u"VERO")) {
    const auto date = datumhol("Verordnungsdatum eingeben!", prescribed);
    if (!date) return false;
    data.set("gdDatum", *date);
  }
  return bool(print(reportOf(entry, data), Destination::asked()));
}

void printLila(const Session& session, const CustomerOrder& shown, qint64 rep_id) {
  const auto entry = findLilaReport(Lilarepolist::rep_id == rep_id);
  if (!entry) return inform(QString("Report für %1 nicht vorhanden!").arg(rep_id), "Info");
  // The destination is asked for first, so nothing is loaded if the user cancels.
  if (const auto destination = askDestination(*entry))
    print(reportOf(*entry, sheetData(session, shown.kd_nr, shown.order)), *destination);
}

void printOrderList(const Session& session, qint64 kd_nr, OrderKind kind) {
  // The offer is 31 December five years back. As ordersAfter leaves out the day itself, the list
  // then begins with 1 January of the following year.
  const auto day = datumhol("Auftragsliste zurück bis:", QDate(today().year() - 5, 12, 31));
  if (!day) return;
  const bool onlyOpen =
      confirm("Wollen Sie nur die 'offenen' Aufträge auflisten, dann 'JA'?\noder alle Aufträge, dann 'NEIN'");
  const Rows<Curliste> rows = ordersAfter(session, kd_nr, kind, *day, onlyOpen);
  // This has to come before the report is built, because the subtitle takes the customer's name
  // from the last row.
  if (rows.empty()) return inform("Es gibt keine entsprechenden Datensätze", "Info");
  const bool isSpectacles = kind == OrderKind::Spectacles;
  const QString selection = joinFilled(
      {onlyOpen ? "offene Aufträge" : "alle Aufträge", day->isValid() ? "nach dem " + formatDate(*day) : ""});
  print(Report{isSpectacles ? "listebr01" : "listecl01",
               ReportData{{"title", isSpectacles ? "Brillenaufträge" : "Kontaktlinsenaufträge"},
                          {"subtitle", rows.back()[Curliste::name] + ", " + selection}}
                   .set("rows", rows)},
        Destination::dialog());
}

void printPassLabel(const Session& session, qint64 kd_nr) {
  // The number is limited before it is narrowed to int: 5000 becomes 999, and -3 becomes 0, which
  // prints nothing.
  const int place = int(std::clamp<qint64>(leadingNumber(getkabu("Drucken ab Etikette: ", "1")).toInt(), 0, 999));
  if (place == 0) return;
  print(Report{"pass01", ReportData().set("rows", session.rows<Stamm>(Stamm::kd_nr == kd_nr).all()), place},
        Destination::asked());
}

}  // namespace

std::optional<Row<Repolist>> findSheet(OrderKind kind, Sheet sheet) {
  if (kind == OrderKind::None || (kind == OrderKind::HearingAids && sheet != Sheet::WorkSheet)) return std::nullopt;
  const QString basis = QString::number(int(kind));
  if (sheet == Sheet::Prescription)
    return findReport(ReportKey{"VERO", basis, kind == OrderKind::Spectacles ? "AUFT" : "CAUF"});
  // The sheets other than the prescription must be numbered 1 to 3, since the number less one is
  // the index: 2 picks KART.
  return findReport(ReportKey{"ARBL", basis, std::array{"MULT", "KART", "AUFT"}[int(sheet) - 1]});
}

bool printSheet(const Session& session, const CustomerOrder& shown, Sheet sheet) {
  const auto entry = findSheet(shown.order.kind, sheet);
  if (!entry) return warn(REPORTNOTFOUND_LOC), false;
  const auto order = session.rows<OrderHead>(orderTable(shown.order.kind), OrderHead::lf_nr == shown.order.lf_nr);
  // The query matches a single order number, so the maximum is simply that order's date. It is
  // what the prescription prompt offers.
  return printEntry(*entry, sheetData(session, shown.kd_nr, shown.order), order.max(OrderHead::datum));
}

// The order of the checks matters. A special report in the button's row wins over the rest, even
// for the subscription button, which otherwise prints nothing here. The list buttons are served
// before the report search because they bring their own reports.
void printForButton(const Session& session, const CustomerOrder& shown, const QString& code) {
  const auto button = session.find<Repobutton>(Repobutton::buttoncode.is(code));
  if (!button) return;
  if (const qint64 rep_id = (*button)[Repobutton::lilarepo]; rep_id > 0) return printLila(session, shown, rep_id);
  if (sameText(code, u"CMDABO")) return;

  const QString group = (*button)[Repobutton::b_ctype];
  const QString type = (*button)[Repobutton::b_print];
  if (sameText(group, u"EASY")) {
    if (sameText(type, u"LSB1")) printOrderList(session, shown.kd_nr, OrderKind::Spectacles);
    if (sameText(type, u"LSC1")) printOrderList(session, shown.kd_nr, OrderKind::ContactLenses);
    return;
  }
  const auto entry = findReport(Repolist::ctype.is(group) && Repolist::printtype.beginsWith(type) &&
                                Repolist::basisprint.is((*button)[Repobutton::b_order]));
  // The label button needs an entry in the table too, although printPassLabel then prints a fixed
  // report.
  if (!entry) return waitwindow("Report wurde in der Ausdrucktabelle nicht gefunden!");
  if (sameText(group, u"BRPA")) return printPassLabel(session, shown.kd_nr);
  // A prescription printed from a button is offered today's date, not the order's as in
  // printSheet.
  printEntry(*entry, sheetData(session, shown.kd_nr, shown.order), today());
}

}  // namespace desktop
