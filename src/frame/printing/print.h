#pragma once

#include "reports/catalogue.h"
#include "reports/general_list.h"
#include "reports/pdf_run.h"
#include "reports/printers.h"

// How windows print; docs/reports.md has examples. None of these calls throws: each tells the user what went wrong and
// answers whether the report was printed, shown or written.

enum class PrintMode {
  None = 0,
  /// After the printer dialog.
  Print = 1,
  Preview = 2,
  /// Prints nothing, but opens the layout editor when the setting `repedit` is 1.
  Cancel = 3,
  /// On the default printer, without asking.
  Direct = 10
};

/// The print question with "Drucken", "Anzeigen" and "Abbrechen".
PrintMode askPrintMode(const QString& what = "den Ausdruck");

bool printreport(PrintMode mode, const Report& report);
/// For a printout that sends something, such as an order list: whether it went out, printed or, from the screen,
/// printed or saved as a PDF file. A workstation without a printer offers the screen.
bool sendPrintout(PrintMode mode, const Report& report);
/// The report of `repolist` that has these codes.
bool printreport(PrintMode mode, const ReportKey& key, const ReportData& data);
/// Asks the print question, unless the report is missing.
bool askAndPrint(const Report& report, const QString& what = "den Ausdruck");
bool askAndPrint(const ReportKey& key, const ReportData& data, const QString& what = "den Ausdruck");
/// Without a dialog on the printer of that name.
bool printOn(const QString& printer, const Report& report);
enum class Output { Printed, Shown, None };
/// As `printOn`, and says whether a workstation without any printer showed the printout on the screen instead.
Output printOrShow(const QString& printer, const Report& report);
/// On what the printer dialog chose (`Printers::choose`): one after another on the printer, or together as one PDF
/// file, each report once. True only when every report was printed or written.
bool printOn(PrintTarget& target, const std::vector<Report>& reports);
/// Opens the layout editor, whatever `repedit` says.
void editLayout(const Report& report);

/// The PDF run into a file from `pdfPath`, with its wait message. False, without a message, also when the PDF settings
/// are empty. After false there is no file to mail or to record.
bool PrintPdf(const Report& report, const QString& pdffile);

/// The numbers differ from those of PrintMode.
enum class LilaMode {
  /// A list print without the print question; like Print it shows the printer dialog.
  List = 0,
  /// Makes a document below the folder `Pdf` and shows it.
  File = 1,
  Preview = 2,
  Print = 3
};

struct LilaResult {
  bool done = false;
  /// The file that was made, as a stored path relative to the program folder.
  QString fullpathfilename;

  explicit operator bool() const { return done; }
};

/// Print for a report with `prprompt`, else what the print question brings; nothing for "Abbrechen".
std::optional<LilaMode> askLilaMode(const Row<Lilarepolist>& entry);
/// A report of `lilarepolist`. With a `pdffile` it is written into that file instead.
LilaResult lilareport(qint64 rep_id, LilaMode mode, const ReportData& data, const QString& pdffile = {});
/// All rows of a cursor as the list `rows` of a layout, after the printer dialog. `texts` holds the headings.
bool lila_easyprint(const AnyCursor& rows, const QString& layout, const ReportData& texts = {});
