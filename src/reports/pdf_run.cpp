/*
 * Makes the final PDF file from a laid-out document in two steps. The document first saves itself
 * as print.pdf in a temporary folder of this run, then Ghostscript turns that into result.pdf
 * beside it. The result is read back and written under the caller's name in the program folder
 * only after the run has proved good, so a failed run throws before it touches that name.
 */
#include "reports/pdf_run.h"

#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "platform/programs.h"
#include "reports/printers.h"

namespace {

// Ghostscript reads a '%' in its output name as a page number pattern, so each one is doubled: a
// folder "100%d" is passed as "100%%d".
ProgramResult runGhostscript(const QString& printFile, const QString& result) {
  try {
    return runProgram(
        {oSettings.PdfExeFile.trimmed(),
         {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-dCompatibilityLevel=1.4",
          "-dAutoRotatePages=/None", "-sOutputFile=" + QString(result).replace('%', "%%"), "-f", printFile}},
        std::chrono::minutes(10));
  } catch (const Error& error) {
    throw Error("Error occurred. Error code: " + error.message());
  }
}

}  // namespace

bool isPdfConfigured() { return !isBlank(oSettings.PdfExeFile) && !isBlank(oSettings.PdfPrinterName); }

QString pdfName(const QString& folder, const QString& fileName) { return folder + '\\' + safeFileName(fileName); }

void makePdf(const Document& document, const QString& name) {
  const QString printer = oSettings.PdfPrinterName.trimmed();
  // The built-in printer is not looked up, as it is not among the installed ones.
  if (!sameText(printer, builtInPdfPrinter) && Printers::current().find(printer).isEmpty()) {
    throw Error(
        QString("Der PDF-Drucker \"%1\" ist nicht installiert. Die PDF-Datei wurde nicht erstellt.").arg(printer));
  }
  // Ghostscript sees only names of our own, in a folder of this run below the workstation's temporary folder, and
  // what it leaves unfinished goes with that folder.
  const Folder temp = tempFolder();
  // Qt fills in the X's with a name not yet taken and deletes the folder when this object goes,
  // also when an exception leaves the function.
  const QTemporaryDir folder(temp.path() + "/pdf-XXXXXX");
  if (!folder.isValid()) throw Error("Die PDF-Datei konnte nicht erstellt werden: " + folder.errorString());
  const Folder work = temp.madeFolder(lastNameOf(folder.path()));
  document.savePdf(work, "print.pdf");
  const ProgramResult run = runGhostscript(work.path() + "/print.pdf", work.path() + "/result.pdf");
  if (run.crashed) {
    throw Error(QString("Das PDF-Programm %1 ist abgestürzt oder wurde beendet. Die PDF-Datei wurde nicht erstellt.")
                    .arg(lastNameOf(oSettings.PdfExeFile.trimmed())));
  }
  const QByteArray made = work.readIfThere("result.pdf").value_or(QByteArray());
  // An exit code of 0 is not enough: a program that ends well without writing result.pdf leaves
  // `made` empty.
  if (run.exitCode != 0 || made.isEmpty()) {
    throw Error(QString("Die PDF-Datei konnte nicht erstellt werden (Fehler %1).\n%2")
                    .arg(run.exitCode)
                    .arg(run.output.left(400)));
  }
  programFolder().write(name, made);
}
