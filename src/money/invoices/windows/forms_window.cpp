/*
 * Puts the printable forms of one order beside the documents already kept for its customer, and
 * turns a chosen form into another such document. Both lists follow `shown_`: `fill` loads the
 * forms of its order and filters the documents by its customer. A preview only goes to the screen.
 * Printing and PDF both pass through `archive`, which writes the file, records it and lists the
 * documents again.
 */
#include "data/tables/customers/vorlagentab.h"
#include "frame/contracts/money.h"
#include "frame/contracts/printing.h"
#include "frame/printing/document_window.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/order_forms.h"
#include "money/invoices/windows/invoice_controls.h"
#include "money/invoices/windows/print_window.h"

namespace money {
namespace {

using V = Vorlagentab;

/// Prints the forms of an order, and keeps each that was handed out among the customer's documents.
class FormsWindow : public PrintWindow {
 public:
  // `documents_` is set up before `arrange` builds the grids on it, while `forms_` starts as an
  // empty working list that `fill` loads. Sorting by descending `recid` puts the highest record
  // number on top.
  explicit FormsWindow(const windows::CustomerOrder& shown)
      : PrintWindow({.name = "WVORLAGENFORMULARE", .caption = "Ausdrucke"}, shown, true),
        documents_(session().fileselect<V>()) {
    documents_.sortBy({V::recid.descending()});
    arrange(forms(), documents());
  }

 private:
  void fill() override {
    forms_.setRows(formsFor(shown_.order));
    listDocuments();
  }

  // Filters by customer and not by order, so papers of the customer's other orders appear too; the
  // column "Auftrag" tells them apart.
  void listDocuments() { documents_.setFilter(V::kd_nr == shown_.kd_nr); }
  Report report() { return formReport(session(), forms_.row(), shown_.order, vatRatesOfSettings()); }

  /// Answers the file as a stored path, nothing when the user has been told why there is none.
  QString archive() {
    const Row<Lilarepolist> form = forms_.row();
    // `recordForm` needs the path of the file, so it runs as a callback of the print call, not
    // before it.
    const PrintResult written = ::print(report(), Destination::document(newFormFile(form, shown_.order)),
                                        [&](const QString& file) { recordForm(session(), form, shown_.order, file); });
    listDocuments();
    return written ? written.file : QString();
  }

  QWidget* forms() {
    const auto preview = [this] { print(report(), Destination::screen()); };
    // A copy is kept only when the print call reports success. The `::` is needed because the
    // plain name `print` here already means the lambda being declared.
    const auto print = [this] {
      if (::print(report(), Destination::dialog())) archive();
    };
    // An empty path means that no file was written and the user knows why, so nothing is opened.
    const auto pdf = [this] {
      if (const QString file = archive(); !file.isEmpty()) showStoredDocument(file);
    };
    auto* grid =
        new Grid("grdVorlagen", forms_, {{.caption = "Formular", .field = Lilarepolist::scription, .chars = 30}});
    grid->setEmptyText("Formulare gibt es zu einem Auftrag")->onActivated(preview);
    QWidget* buttons = ui::row({ui::button("cmdDrucken", "drucken", print)->withIcon("printer")->primary(),
                                ui::button("cmdVorschau", "Vorschau", preview)->withIcon("eye"),
                                ui::button("cmdPdf", "PDF", pdf)->withIcon("file-earmark-pdf")});
    // `report` and `archive` read the current form without a check, so the three buttons need a
    // row.
    ui::enabledWhen(buttons, [this] { return !forms_.eof(); });
    Button* workSheets =
        ui::button("cmdArbeitsblatt", "Arbeitsblätter und Verordnung …", [this] { DoForm(windows::reports, shown_); });
    return ui::group("Neuer Ausdruck",
                     ui::column({ui::grow(grid), buttons, ui::row({workSheets->withIcon("clipboard")})}));
  }

  QWidget* documents() {
    const auto show = [this] { showStoredDocument(documents_[V::filename]); };
    auto* grid = new Grid("grdAusdrucke", documents_,
                          {{.caption = "Datum", .field = V::vo_datum},
                           {.caption = "Ausdruck", .field = V::vo_name, .chars = 24, .stretch = true},
                           {.caption = "Auftrag", .field = V::lf_nr, .blankZero = true},
                           {.caption = "Status", .field = V::uschrift, .chars = 12}});
    Button* open = ui::button("cmdAnzeigen", "anzeigen", show)->withIcon("eye");
    return ui::group("Bisherige Ausdrucke",
                     ui::column({ui::grow(grid->onActivated(show)),
                                 ui::row({open->enabledWhen([this] { return !documents_.eof(); })})}));
  }

  Cursor<Lilarepolist> forms_ = workingList<Lilarepolist>();
  Cursor<V> documents_;
};

}  // namespace

REGISTER_WINDOW(FormsWindow, windows::vorlagenformulare, [] {
  return windows::CustomerOrder{100001, {OrderKind::Spectacles, 100009}};
});

}  // namespace money
