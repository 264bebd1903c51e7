#pragma once

#include "core/folder.h"
#include "data/outbox/step_result.h"
#include "reports/catalogue.h"
#include "reports/general_list.h"
#include "reports/pdf_run.h"
#include "reports/printers.h"

// How windows print; docs/reports.md has examples. A report is made from a layout's name, from a row of either
// catalogue (`reportOf`, `lilaReportOf`) or as a `generalList`, and goes to a `Destination` through `print`, which
// tells the user about every failure and answers what became of it.

/// Where a printout goes, or, for a caller that hands on what the user was asked, the question still to ask (`Asked`)
/// and the answers that send it nowhere (`Cancelled`, `Nowhere`).
struct Destination {
  enum class Kind {
    /// Not a place yet: the print question, with "Drucken", "Anzeigen" and "Abbrechen", whose answer gives it one.
    Asked,
    /// After the printer dialog.
    Dialog,
    /// On the screen, from where the user may print it or save it as a PDF file.
    Screen,
    /// Without a dialog, on a printer by its name or on the default one.
    Printer,
    /// Into a PDF file by the PDF run, with its wait message.
    PdfRun,
    /// Into a PDF file laid out here.
    Document,
    /// The answer "Abbrechen": nowhere, but into the layout editor when the setting `repedit` is 1.
    Cancelled,
    /// No answer: nowhere.
    Nowhere
  };

  Kind kind = Kind::Dialog;
  /// What the print question names ("den Ausdruck"), the printer (empty for the default one), or the file's path.
  QString name = {};
  /// The program's own file that a document goes into.
  std::optional<Folder::Entry> file = {};

  /// Checks first that the layout exists.
  static Destination asked(const QString& what = "den Ausdruck") { return {Kind::Asked, what}; }
  static Destination dialog() { return {Kind::Dialog}; }
  static Destination screen() { return {Kind::Screen}; }
  static Destination printer(const QString& name = {}) { return {Kind::Printer, name}; }
  /// A file by its name in the program folder (`pdfName`). The printout fails, telling which setting is missing, when
  /// the PDF settings are empty; after that there is no file to mail or to record.
  static Destination pdfRun(const QString& file) { return {Kind::PdfRun, file}; }
  /// Into that file of the program's own (in "PDF\Formulare"), or into a new file below the folder `Pdf` that is then
  /// shown.
  static Destination document(const Folder::Entry& file) { return {Kind::Document, {}, file}; }
  static Destination document() { return {Kind::Document}; }
  /// Into the file by the path that the user chose to save it as.
  static Destination chosenDocument(const QString& path) { return {Kind::Document, path}; }
  static Destination cancelled() { return {Kind::Cancelled}; }
  static Destination nowhere() { return {Kind::Nowhere}; }
  /// Where the answer of a print question sends it: "Drucken" (1) to the printer dialog, "Anzeigen" (2) to the screen,
  /// "Abbrechen" (3) cancelled, none nowhere.
  static Destination answered(int answer);

  bool operator==(const Destination& other) const {
    const auto fileOf = [](const Destination& at) {
      return at.file ? at.file->folder.pathOf(at.file->name) : QString();
    };
    return kind == other.kind && name == other.name && fileOf(*this) == fileOf(other);
  }
};

/// What became of a printout.
enum class PrintOutcome {
  /// Printed, or written into its file; also printed or saved from the screen.
  Printed,
  /// Only shown on the screen: neither printed nor saved from there. A workstation without a printer offers the
  /// screen in place of the printer.
  ShownOnly,
  /// The user cancelled, or the question went nowhere.
  Cancelled,
  /// The user has been told why.
  Failed
};

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Failed;
  /// Whether the screen was what the user or the caller asked for.
  bool screenWanted = false;
  /// The file that `Destination::document` wrote, as a stored path relative to the program folder.
  QString file = {};

  bool printed() const { return outcome == PrintOutcome::Printed; }
  bool shownOnly() const { return outcome == PrintOutcome::ShownOnly; }
  /// Whether what was asked for was done: printed or written, or shown where the screen was asked for. A printout
  /// that is owed to someone is given only when `printed`.
  explicit operator bool() const { return printed() || (shownOnly() && screenWanted); }
};

/// A printout as a step that follows a commit (a job of the outbox): printed, or shown or declined as the user decided
/// (on the screen of a workstation without a printer, or by cancelling), it is done; one that failed, of which the user
/// has been told, is refused.
StepResult asStep(const PrintResult& result);

/// The print question with "Drucken", "Anzeigen" and "Abbrechen" ("Wollen Sie den Ausdruck auf dem Bildschirm
/// anzeigen oder ausdrucken?"), and where its answer sends the printout. Once `askPrintMode`.
Destination askDestination(const QString& what = "den Ausdruck");
/// For a report of `lilarepolist`: the printer dialog where its row has `prprompt`, else what the print question
/// brings; nothing for "Abbrechen". Once `askLilaMode`.
std::optional<Destination> askDestination(const Row<Lilarepolist>& entry);

/// What is stored with a file of `Destination::document`, given the file as a stored path: a row that names it.
using StoredWith = std::function<void(const QString& file)>;

/// Prints a report; it never throws, and tells the user about every failure. Once the report object's `printreport`,
/// `askAndPrint`, `sendPrintout`, `printOn`, `printOrShow`, `PrintPdf`, `lilareport` and `lila_easyprint`. With
/// `storedWith`, for a file of `Destination::document`: the report is laid out first, then what `storedWith` stores and
/// the file are one transaction, and the file appears under its name only once that is committed (`writeFileOnCommit`);
/// a failure leaves neither.
PrintResult print(const Report& report, const Destination& destination, const StoredWith& storedWith = {});
/// The same for a report made when it is printed, from a catalogue row that may be missing: a failure to make it is
/// told as any other.
PrintResult print(const std::function<Report()>& report, const Destination& destination);
/// On what the printer dialog chose (`Printers::choose`): one after another on the printer, or together as one PDF
/// file, each report once. Printed only when every report was printed or written.
PrintResult print(const std::vector<Report>& reports, PrintTarget& target);

/// Opens the layout editor, whatever `repedit` says.
void editLayout(const Report& report);
