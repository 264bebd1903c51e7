#include "frame/printing/print.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "frame/printing/layout_editor.h"
#include "frame/printing/preview_window.h"
#include "reports/printers.h"

namespace {

/// Shows the wait cursor meanwhile, for a long list takes seconds.
Document pagesOf(const Report& report) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard(QGuiApplication::restoreOverrideCursor);
  return layOut(report);
}

bool succeeds(const std::function<bool()>& action) {
  bool result = false;
  guarded([&] { result = action(); });
  return result;
}

void preview(const Document& document) { PreviewWindow(document).open(); }

/// Whether the user printed or saved it from the screen.
bool previewHandedOut(const Document& document) {
  PreviewWindow window(document);
  window.open();
  return window.handedOut();
}

/// A workstation without any printer can still show what would have been printed: printed or saved as a PDF file from
/// there, it counts as handed out, and only shown, as not.
bool offerPreview(const Document& document, bool* shown = nullptr) {
  const bool wanted = confirm(noPrinterText + QString("\nWollen Sie den Ausdruck am Bildschirm anzeigen? Von dort kann "
                                                      "er als PDF-Datei gespeichert werden."));
  if (shown) *shown = wanted;
  return wanted && previewHandedOut(document);
}

bool printWithDialog(const Document& document) {
  if (Printers::current().names().isEmpty()) return offerPreview(document);
  return Printers::current().print(document, {.ask = true, .parent = Form::active()});
}

QString storedPath(const QString& file) { return QDir(programPath()).relativeFilePath(file).replace('/', '\\'); }

QString newDocumentPath(const Row<Lilarepolist>& entry) {
  const QString name = entry[Lilarepolist::repname] + now().toString("_yyyyMMdd_hhmmss") + ".pdf";
  return freeFilePath(programPath("Pdf"), safeFileName(name));
}

}  // namespace

PrintMode askPrintMode(const QString& what) {
  return PrintMode(paraclass("Wollen Sie " + what + " auf dem Bild-\nschirm anzeigen oder ausdrucken?",
                             {"Drucken", "Anzeigen", "Abbrechen"}));
}

bool printreport(PrintMode mode, const Report& report) {
  if (mode == PrintMode::Cancel && oSettings.repedit == 1) editLayout(report);
  if (mode == PrintMode::Print) return succeeds([&] { return printWithDialog(pagesOf(report)); });
  if (mode == PrintMode::Preview) return guarded([&] { preview(pagesOf(report)); });
  return mode == PrintMode::Direct && printOn({}, report);
}

bool sendPrintout(PrintMode mode, const Report& report) {
  return succeeds([&] {
    if (mode == PrintMode::Preview) return previewHandedOut(pagesOf(report));
    return printreport(mode, report);
  });
}

bool printreport(PrintMode mode, const ReportKey& key, const ReportData& data) {
  return succeeds([&] { return printreport(mode, reportOf(key, data)); });
}

bool askAndPrint(const Report& report, const QString& what) {
  return guarded([&] { requireLayout(report.layout); }) && printreport(askPrintMode(what), report);
}

bool askAndPrint(const ReportKey& key, const ReportData& data, const QString& what) {
  return succeeds([&] { return askAndPrint(reportOf(key, data), what); });
}

bool printOn(const QString& printer, const Report& report) { return printOrShow(printer, report) == Output::Printed; }

Output printOrShow(const QString& printer, const Report& report) {
  bool shown = false;
  const bool printed = succeeds([&] {
    const Document document = pagesOf(report);
    if (Printers::current().names().isEmpty()) return offerPreview(document, &shown);
    return Printers::current().print(document, {.printer = printer});
  });
  return printed ? Output::Printed : shown ? Output::Shown : Output::None;
}

bool printOn(PrintTarget& target, const std::vector<Report>& reports) {
  if (target.file.isEmpty()) {
    bool all = true;
    for (const Report& report : reports) all = printOn(target.printer, report) && all;
    return all;
  }
  return succeeds([&] {
    Document whole;
    for (const Report& report : reports) {
      Document part = pagesOf(report);
      if (whole.title.isEmpty()) whole.title = part.title;
      whole.pages.insert(whole.pages.end(), part.pages.begin(), part.pages.end());
      whole.unknownNames << part.unknownNames;
    }
    const QFileInfo chosen(target.file);
    const QString file =
        target.written == 0
            ? target.file
            : chosen.dir().filePath(QString("%1 (%2).%3")
                                        .arg(chosen.completeBaseName())
                                        .arg(target.written + 1)
                                        .arg(chosen.suffix().isEmpty() ? QString("pdf") : chosen.suffix()));
    const bool done = Printers::current().print(whole, {.file = file});
    ++target.written;
    return done;
  });
}

void editLayout(const Report& report) {
  guarded([&] { LayoutEditor(report).open(); });
}

bool PrintPdf(const Report& report, const QString& pdffile) {
  return isPdfConfigured() && guarded([&] {
           waitwindow("PDF Datei wird erstellt, bitte warten...", Wait::Nowait);
           makePdf(pagesOf(report), pdffile);
         });
}

std::optional<LilaMode> askLilaMode(const Row<Lilarepolist>& entry) {
  const PrintMode mode = entry[Lilarepolist::prprompt] ? PrintMode::Print : askPrintMode();
  if (mode == PrintMode::Print) return LilaMode::Print;
  return mode == PrintMode::Preview ? std::optional(LilaMode::Preview) : std::nullopt;
}

LilaResult lilareport(qint64 rep_id, LilaMode mode, const ReportData& data, const QString& pdffile) {
  LilaResult result;
  result.done = succeeds([&] {
    const auto entry = findLilaReport(Lilarepolist::rep_id == rep_id);
    if (!entry) throw Refusal(QString("Report für %1 nicht vorhanden!").arg(rep_id));
    const Report report = reportOf(*entry, data);
    if (mode != LilaMode::File && pdffile.isEmpty()) {
      return printreport(mode == LilaMode::Preview ? PrintMode::Preview : PrintMode::Print, report);
    }
    const Document document = pagesOf(report);
    const QString file = pdffile.isEmpty() ? newDocumentPath(*entry) : resolvePath(pdffile);
    document.savePdf(file);
    result.fullpathfilename = storedPath(file);
    if (pdffile.isEmpty()) preview(document);
    return true;
  });
  return result;
}

bool lila_easyprint(const AnyCursor& rows, const QString& layout, const ReportData& texts) {
  return printreport(PrintMode::Print, {layout, ReportData(texts).set("rows", rows.records())});
}
