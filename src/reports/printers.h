#pragma once

#include <optional>

#include "reports/document.h"

class QWidget;

inline constexpr char noPrinterText[] =
    "An diesem Arbeitsplatz ist kein Drucker eingerichtet. Es wurde nichts gedruckt.";

/// What the printer dialog chose: a printer, or a PDF file ("In PDF-Datei drucken").
struct PrintTarget {
  QString printer;
  /// Set when the printout goes into this file instead of a printer.
  QString file;
  /// Printouts written so far into files: the first goes into `file`, the next into "Name (2).pdf" beside it.
  int written = 0;
};

struct PrintOptions {
  /// Empty for the workstation's default printer.
  QString printer;
  /// A PDF file in place of the printer; needs no installed printer.
  QString file;
  /// The user chooses printer, pages and copies in the printer dialog, which opens over `parent`.
  bool ask = false;
  QWidget* parent = nullptr;
};

/// The printers of the workstation. Tests put a stand-in in their place.
class Printers {
 public:
  virtual ~Printers() = default;

  static Printers& current();
  /// Null brings back the workstation's own.
  static void setCurrent(Printers* printers);

  virtual QStringList names() const = 0;
  /// The installed printer of that name, ignoring case and outer blanks; empty when there is none.
  QString find(const QString& name) const;
  /// False when the user cancelled the dialog. A missing or failing printer is an Error.
  bool print(const Document& document, PrintOptions options = {});
  /// The printer dialog alone, for several prints on one target: the printer or file chosen, or nothing after
  /// "Abbrechen".
  virtual std::optional<PrintTarget> choose(QWidget* parent) = 0;

 protected:
  virtual bool send(const Document& document, const PrintOptions& options) = 0;
};
