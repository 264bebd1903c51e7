/*
 * Turns what the cash-book desk shows into a printout, an Excel file or a CSV file. Printing
 * settles the layout first and then the rows, and stops without printing when either is empty.
 * Journals take their rows from the desk's cursor, vouchers from a number that the user confirms.
 * The Excel file is written while the journal's rows are collected, so it comes before the print,
 * whereas the CSV export reads the entries again by period and branch.
 */
#include "money/cashbook/windows/cash_book_output.h"

#include <QDir>
#include <QStandardPaths>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"

namespace money {
namespace {

// Answers nothing to its caller: a missing right, a cancelled choice or a failed write ends the
// export only, and the journal is printed all the same.
void excelbuild(const Rows<Buch>& rows, const std::vector<ExportColumn>& columns) {
  if (!granted("excelexport")) return;
  waitwindow("Exceldatei erstellen...", Wait::Nowait);
  const QString folder = oSettings.ExcelExportPath.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                             : resolveFolder(oSettings.ExcelExportPath);
  QString path = chooseFileToSave("Sichern als", "Excel (*.xls)",
                                  pathWithin(folder, "kassabuch_" + now().toString("yyyyMMdd_hhmmss") + ".xls"));
  if (path.isEmpty()) return;
  // A name typed without an extension gets one: "buch" becomes "buch.xls".
  if (extensionOf(path).isEmpty()) path += ".xls";
  try {
    writeExcel(*chosenFile(path, true), rows, columns);
  } catch (const Error& error) {
    return inform("kopieren fehlgeschlagen mit Fehler: " + error.message() + " - " + QDir::toNativeSeparators(path));
  }
  informBriefly("Die Datei " + lastNameOf(path) + " wurde erfolgreich exportiert und befindet sich im Ordner: " +
                    QDir::toNativeSeparators(folderPathOf(path)),
                5000);
}

Rows<Buch> journalRows(const CashBookView& view, bool byText, bool withExcel) {
  const Rows<Buch> rows = byText ? sumsByText(view.entries.rows()) : view.entries.rows();
  if (rows.empty()) {
    warn(NODATAFOUND_LOC);
  } else if (withExcel) {
    // Rows summed by text hold just the text and its two sums, so only these columns are written;
    // the plain journal exports the table's own columns.
    excelbuild(rows, byText ? std::vector<ExportColumn>{{Buch::text}, {Buch::haben}, {Buch::soll}}
                            : exportColumns(*tableOf<Buch>()));
  }
  return rows;
}

// Searches the workstation's branch, whichever branch the desk shows, and takes the input as the
// beginning of a number: "2603K000" finds 2603K0001 to 2603K0009. No number and no match both end
// in the same message and no rows.
Rows<Buch> voucherRows(const Session& session, const QString& proposal) {
  const QString number = getkabu("Bitte gewünschte Bonnummer eingeben!", proposal);
  Rows<Buch> rows;
  if (!number.isEmpty())
    rows = session.rows<Buch>(Buch::belegnr.beginsWith(number) && Buch::filiale == oSettings.ShopNumber).all();
  if (rows.empty()) inform("Kein Beleg ausgewählt!", "Info");
  return rows;
}

Rows<Buch> rowsToPrint(const Session& session, const CashBookView& view, const CashBookPrintJob& job) {
  // A layout picked by file always gets the journal, whatever is selected in the list. A place
  // beyond the four known contents matches no case and ends in the warning below.
  switch (job.choosesLayout ? CashBookPrint::Journal : job.content) {
    case CashBookPrint::Journal: return journalRows(view, false, job.withExcel);
    case CashBookPrint::JournalByText: return journalRows(view, true, job.withExcel);
    case CashBookPrint::ExpenseVoucher:
    case CashBookPrint::IncomeVoucher: return voucherRows(session, view.entries[Buch::belegnr]);
  }
  warn(NODATAFOUND_LOC);
  return {};
}

/// Empty when there is none to print on.
QString layoutOf(const CashBookPrintJob& job) {
  const std::optional<Folder::Entry> found = job.report ? findLayout((*job.report)[Repolist::cdosname]) : std::nullopt;
  const QString listed = found ? found->folder.pathOf(found->name) : QString();
  if (!job.choosesLayout) {
    if (listed.isEmpty()) warn(REPORTNOTFOUND_LOC);
    return listed;
  }
  // Starts in the folder of the listed layout, if that was found.
  const QString file = chooseFile("Ausdruck auswählen...", "Druckvorlagen (*.html)",
                                  listed.isEmpty() ? programPath("reports") : folderPathOf(listed), "Öffnen");
  const std::optional<Folder::Entry> chosen = chosenFile(file);
  return chosen && chosen->folder.hasFile(chosen->name) ? file : QString();
}

}  // namespace

void printCashBook(const Session& session, const CashBookView& view, const CashBookPrintJob& job) {
  const QString layout = layoutOf(job);
  if (layout.isEmpty()) return;
  const Rows<Buch> bdruck = rowsToPrint(session, view, job);
  if (bdruck.empty()) return;
  // Without a picked layout `job.report` is set here, since layoutOf answers nothing when it is
  // missing.
  const ReportData values{
      {"title", job.choosesLayout ? "Kassabuch" : (*job.report)[Repolist::cfullname]},
      {"subtitle", view.branchName + ", " + formatDate(view.period.from) + " bis " + formatDate(view.period.to)},
      {"gcFilName", view.branchName},
      {"gdDateFrom", view.period.from},
      {"gdDateTo", view.period.to},
      {"gnSaldo", view.carried.balance},
      {"gdSaldoDat", view.carried.date},
      {"gnHaben", view.receipts},
      {"gnSoll", view.expenses},
      {"balance", view.balance()}};
  print({pathFrom(programPath(), layout), ReportData(values).set("rows", bdruck)}, Destination::asked());
}

// Exports by the view's period and branch only, so a text filter on the desk does not narrow the
// file. An empty folder choice falls back to "linkedfiles".
QString exportCashBookCsv(const Session& session, const CashBookView& view, CsvAmounts amounts) {
  const QString usual = programPath("linkedfiles");
  const QString chosen = chooseFolder("Zelto-Kassabuch: Wählen Sie den Dateiordner zum speichern!", usual);
  const QString path = pathWithin(chosen.isEmpty() ? usual : chosen, cashBookCsvName());
  const QString text = cashBookCsv(session, view.period, view.branch, amounts);
  try {
    const std::optional<Folder::Entry> target = chosenFile(path, true);
    // Written in Windows-1252, and also when there are no entries; the answer is then empty and no
    // message appears.
    target->folder.write(target->name, toWindows1252(text));
  } catch (const Error&) {
    waitwindow("Datei konnte nicht erstellt werden!", Wait::Nowait);
    return {};
  }
  if (text.isEmpty()) return {};
  const QString shown = QDir::toNativeSeparators(path);
  inform("Exportdatei wurde unter dem Pfad und Dateinamen:\n" + shown + "\ngespeichert!", "Info");
  return shown;
}

}  // namespace money
