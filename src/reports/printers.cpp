/*
 * Prints documents on the workstation's printers or into PDF files by way of Qt. Callers ask for
 * the current Printers object, whose print() first settles the target and then hands the document
 * to the virtual send(). Without a printer, or with a name that is not installed, it refuses
 * before send() is reached. The replacement is a plain pointer that is not owned, so it must be
 * reset before its object dies.
 */
#include "reports/printers.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/error.h"
#include "core/shop_folders.h"
#include "core/text.h"

namespace {

class SystemPrinters : public Printers {
 public:
  QStringList names() const override { return QPrinterInfo::availablePrinterNames(); }
  std::optional<PrintTarget> choose(QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Printing into a file counts only with a file name; otherwise the printer's name is returned.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
      return PrintTarget{.file = printer.outputFileName()};
    return PrintTarget{.printer = printer.printerName()};
  }

 protected:
  bool send(const Document& document, const PrintOptions& options) override {
    if (!options.file.isEmpty()) {
      const std::optional<Folder::Entry> file = chosenFile(options.file, true);
      return document.savePdf(file->folder, file->name), true;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printer.isEmpty()) printer.setPrinterName(options.printer);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    // Set before the dialog opens, so that it starts with the document's number and the user's
    // change stands.
    printer.setCopyCount(document.copies);
    if (options.ask) {
      QPrintDialog dialog(&printer, options.parent);
      dialog.setMinMax(1, int(document.pages.size()));
      if (dialog.exec() != QDialog::Accepted) return false;
    }
    if (!chosenPages(document, printer).paintOn(printer) || printer.printerState() == QPrinter::Error) {
      throw Error(QString("Der Drucker \"%1\" hat den Ausdruck nicht angenommen.").arg(printer.printerName()));
    }
    return true;
  }

 private:
  // Picks the pages by the ranges of the dialog, which count from 1; no range means the whole
  // document. A printer that cannot repeat by itself gets the copies as pages: two pages in three
  // copies become 1, 2, 1, 2, 1, 2. Title and copy count are not carried over, since the printer
  // already has them.
  static Document chosenPages(const Document& document, const QPrinter& printer) {
    const QPageRanges ranges = printer.pageRanges();
    Document chosen;
    for (int copy = 0; copy < (printer.supportsMultipleCopies() ? 1 : printer.copyCount()); ++copy) {
      for (size_t i = 0; i < document.pages.size(); ++i) {
        if (ranges.isEmpty() || ranges.contains(int(i) + 1)) chosen.pages.push_back(document.pages[i]);
      }
    }
    return chosen;
  }
};

Printers* replacement = nullptr;

}  // namespace

Printers& Printers::current() {
  static SystemPrinters system;
  return replacement ? *replacement : system;
}

void Printers::setCurrent(Printers* printers) { replacement = printers; }

QString Printers::find(const QString& name) const {
  for (const QString& installed : names()) {
    if (sameText(installed, name)) return installed;
  }
  return {};
}

bool Printers::print(const Document& document, PrintOptions options) {
  if (!options.file.isEmpty()) return send(document, options);
  if (names().isEmpty()) throw Refusal(noPrinterText);
  if (!isBlank(options.printer)) {
    const QString installed = find(options.printer);
    if (installed.isEmpty()) {
      throw Refusal(QString("Der Drucker \"%1\" ist an diesem Arbeitsplatz nicht eingerichtet.").arg(options.printer));
    }
    // From here on the name is spelled as the system lists it, not as the caller wrote it.
    options.printer = installed;
  }
  return send(document, options);
}
