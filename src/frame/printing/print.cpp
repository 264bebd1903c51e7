/*
 * Takes reports to the printer, the screen or a PDF file and answers what became of them. The
 * public `print` functions run their work inside `guarded`, and `printNow` lays the report out and
 * picks the way by the kind of destination. A `PrintResult` starts as `Failed` and is replaced
 * only when the work returns, so an exception on the way leaves the failure standing.
 */
#include "frame/printing/print.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/committed_files/committed_files.h"
#include "frame/printing/layout_editor.h"
#include "frame/printing/preview_window.h"
#include "reports/printers.h"

namespace {

/// Shows the wait cursor meanwhile, for a long list takes seconds.
Document pagesOf(const Report& report) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor also when `layOut` throws; Qt stacks override cursors, so each one set
  // needs its own restore.
  const auto restore = qScopeGuard(QGuiApplication::restoreOverrideCursor);
  return layOut(report);
}

void preview(const Document& document) { PreviewWindow(document).open(); }

/// Whether the user printed or saved it from the screen.
bool previewHandedOut(const Document& document) {
  // The window is a named object because its flag is read after `open` has returned, which must
  // not be before the user is done with it.
  PreviewWindow window(document);
  window.open();
  return window.handedOut();
}

/// On the screen as asked: printed or saved as a PDF file from there, it counts as printed.
PrintResult onScreen(const Document& document) {
  // The `true` marks the screen as asked for, so a document only shown converts to true. In
  // `offerScreen` the mark stays false, and the same outcome converts to false there.
  return {previewHandedOut(document) ? PrintOutcome::Printed : PrintOutcome::ShownOnly, true};
}

/// A workstation without any printer can still show what would have been printed: printed or saved as a PDF file from
/// there, it counts as printed, and only shown, as not.
PrintResult offerScreen(const Document& document) {
  const bool wanted = confirm(noPrinterText + QString("\nWollen Sie den Ausdruck am Bildschirm anzeigen? Von dort kann "
                                                      "er als PDF-Datei gespeichert werden."));
  if (!wanted) return {PrintOutcome::Cancelled};
  return {previewHandedOut(document) ? PrintOutcome::Printed : PrintOutcome::ShownOnly};
}

PrintResult onPrinter(const Document& document, const PrintOptions& options) {
  // Asked before anything else, for without a printer the options have no use and the screen is
  // offered instead.
  if (Printers::current().names().isEmpty()) return offerScreen(document);
  return {Printers::current().print(document, options) ? PrintOutcome::Printed : PrintOutcome::Cancelled};
}

QString storedPath(const Folder::Entry& file) {
  return pathFrom(programPath(), file.folder.pathOf(file.name)).replace('/', '\\');
}

/// In the documents' folder, named after the layout, as its catalogue row names it, and the moment.
Folder::Entry newDocument(const Report& report) {
  // Only the part after the last backslash is used: `a\b` gives `b`, and a name without a
  // backslash stays whole. The time goes down to seconds, so two documents can still come to the
  // same name, hence `freeName`.
  const QString name = report.layout.section('\\', -1) + now().toString("_yyyyMMdd_hhmmss") + ".pdf";
  const Folder documents = programFolder().madeFolder("Pdf");
  return {documents, documents.freeName(name)};
}

void write(const Document& document, const Folder::Entry& file, const StoredWith& storedWith) {
  // With no row to store, the file needs no transaction and is written at once.
  if (!storedWith) return document.savePdf(file.folder, file.name);
  const Session session;
  // Declared after the session, so it is destroyed before the session it works on. When
  // `storedWith` or the making of the PDF throws, `commit` is not reached.
  Transaction transaction{session};
  storedWith(storedPath(file));
  writeFileOnCommit(session.database(), file.folder, file.name, document.pdf());
  transaction.commit();
}

PrintResult printNow(const Report& report, const Destination& destination, const StoredWith& storedWith = {}) {
  using Kind = Destination::Kind;
  switch (destination.kind) {
    // The layout is checked before the user is troubled with a question. The answer is a dialog,
    // the screen, cancelled or nowhere, so this calls itself just once, and `storedWith`, which
    // only `Kind::Document` reads, need not be passed on.
    case Kind::Asked: requireLayout(report.layout); return printNow(report, askDestination(destination.name));
    case Kind::Dialog: return onPrinter(pagesOf(report), {.ask = true, .parent = Form::active()});
    case Kind::Screen: return onScreen(pagesOf(report));
    case Kind::Printer: return onPrinter(pagesOf(report), {.printer = destination.name});
    case Kind::PdfRun:
      // Stands before the wait message and the layout, which would be in vain without the
      // settings.
      if (!isPdfConfigured())
        throw Refusal(
            "Die PDF-Datei wurde nicht erstellt: In den Programmeinstellungen fehlt auf der Seite "
            "„Nachrichten“ „PDF: Programm“ oder „PDF: Drucker“.");
      waitwindow("PDF Datei wird erstellt, bitte warten...", Wait::Nowait);
      makePdf(pagesOf(report), destination.name);
      return {PrintOutcome::Printed};
    case Kind::Document: {
      // Laid out before a file is chosen or named, so a report that cannot be laid out leaves no
      // file behind.
      const Document document = pagesOf(report);
      // Three cases: a given file is taken as it is, a given path is resolved, and with neither a
      // new file is made, which is the only one shown afterwards.
      const bool isNew = !destination.file && destination.name.isEmpty();
      const Folder::Entry file = destination.file ? *destination.file
                                 : isNew          ? newDocument(report)
                                                  : *chosenFile(resolvePath(destination.name), true);
      write(document, file, storedWith);
      if (isNew) preview(document);
      // What the user does in the preview makes no difference, since the file is already written.
      return {PrintOutcome::Printed, false, storedPath(file)};
    }
    case Kind::Cancelled:
      if (oSettings.repedit == 1) editLayout(report);
      return {PrintOutcome::Cancelled};
    case Kind::Nowhere: return {PrintOutcome::Cancelled};
  }
  return {};
}

}  // namespace

Destination Destination::answered(int answer) {
  switch (answer) {
    case 1: return dialog();
    case 2: return screen();
    case 3: return cancelled();
    default: return nowhere();
  }
}

Destination askDestination(const QString& what) {
  return Destination::answered(paraclass("Wollen Sie " + what + " auf dem Bild-\nschirm anzeigen oder ausdrucken?",
                                         {"Drucken", "Anzeigen", "Abbrechen"}));
}

std::optional<Destination> askDestination(const Row<Lilarepolist>& entry) {
  const Destination destination = entry[Lilarepolist::prprompt] ? Destination::dialog() : askDestination();
  // Both "Abbrechen" and a question left without an answer come out as nothing.
  const bool printing = destination.kind == Destination::Kind::Dialog || destination.kind == Destination::Kind::Screen;
  return printing ? std::optional(destination) : std::nullopt;
}

PrintResult print(const Report& report, const Destination& destination, const StoredWith& storedWith) {
  PrintResult result;
  guarded([&] { result = printNow(report, destination, storedWith); });
  return result;
}

PrintResult print(const std::function<Report()>& report, const Destination& destination) {
  PrintResult result;
  guarded([&] { result = printNow(report(), destination); });
  return result;
}

PrintResult print(const std::vector<Report>& reports, PrintTarget& target) {
  if (target.file.isEmpty()) {
    bool all = true;
    // `print` stands to the left of `&&`, so the remaining reports are still printed after one has
    // failed. An empty list counts as printed.
    for (const Report& report : reports) all = print(report, Destination::printer(target.printer)).printed() && all;
    return {all ? PrintOutcome::Printed : PrintOutcome::Failed};
  }
  PrintResult result;
  guarded([&] {
    Document whole;
    for (const Report& report : reports) {
      Document part = pagesOf(report);
      // The whole takes the first title that is not empty.
      if (whole.title.isEmpty()) whole.title = part.title;
      whole.pages.insert(whole.pages.end(), part.pages.begin(), part.pages.end());
      whole.unknownNames << part.unknownNames;
    }
    const QString ending = extensionOf(target.file);
    // The first document gets the chosen name, later ones a number: with `written` at 1,
    // `Liste.pdf` becomes `Liste (2).pdf` in the same folder. The count lives in `target`, so a
    // caller has to pass the same object for all documents of one choice.
    const QString file = target.written == 0
                             ? target.file
                             : pathIn(folderPathOf(target.file), QString("%1 (%2).%3")
                                                                     .arg(stemOf(target.file))
                                                                     .arg(target.written + 1)
                                                                     .arg(ending.isEmpty() ? "pdf" : ending));
    const bool done = Printers::current().print(whole, {.file = file});
    // Counted also when `print` answered false, so that the next document takes another name.
    ++target.written;
    result.outcome = done ? PrintOutcome::Printed : PrintOutcome::Failed;
  });
  return result;
}

void editLayout(const Report& report) {
  // The editor is built inside `guarded` because its constructor already looks up and reads the
  // layout, which can fail.
  guarded([&] { LayoutEditor(report).open(); });
}

StepResult asStep(const PrintResult& result) {
  return {result.outcome == PrintOutcome::Failed ? StepState::Refused : StepState::Done};
}
