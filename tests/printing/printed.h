#pragma once

#include <QStringList>

#include "reports/printers.h"

/// A print job or a preview, read back from its PDF by pdftotext. Runs of blanks are one blank, so a table row reads
/// "Fassung 2 189,00".
struct Printout {
  QString text;
  QStringList pages;
  /// In millimetres.
  QSizeF paper;
  int copies = 1;
  QString printer;
  /// The PDF file it went into, in place of a printer.
  QString file;
  /// The printer dialog was shown.
  bool asked = false;
  bool previewed = false;
};

/// A name that the layout prints and the data lacks fails the test. With ZELTO_PICTURES=folder the pages are also saved
/// there as PNG files, named after the test.
Printout readBack(const Document& document);
/// The text of a PDF file, in the form of `Printout::text`.
QString pdfText(const QString& file);

/// Stands in for the workstation's printers for as long as it lives.
class TestPrinters : public Printers {
 public:
  TestPrinters();
  ~TestPrinters() override;

  QStringList installed{"Testdrucker"};
  /// Every job fails.
  bool broken = false;
  /// The user cancels the printer dialog.
  bool cancelDialog = false;
  /// The user chooses "In PDF-Datei drucken" with this file in the printer dialog.
  QString chooseFile;
  std::vector<Printout> jobs;

  QStringList names() const override { return installed; }
  /// `chooseFile`, else the first installed printer, unless `cancelDialog`.
  std::optional<PrintTarget> choose(QWidget*) override;

 protected:
  bool send(const Document& document, const PrintOptions& options) override;
};
