/*
 * Shows a customer's templates beside his existing documents, so that a new document can be begun
 * or an old one previewed, printed again or saved as PDF. One class serves two registered windows:
 * one follows the desktop, the other stays with its arguments and may bring the id of a document
 * to print at once. Both public constructors pass through the private one, which sets the sort
 * order and builds the layout, while `fill` loads the rows whenever the window is activated. The
 * buttons and grids work on the current row of the two cursors, so whatever moves a cursor also
 * decides what is printed.
 */
#include "frame/contracts/invoice_form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/windows/invoice_controls.h"
#include "money/invoices/windows/print_window.h"

namespace money {
namespace {

using R = Rechnung;

/// Begins a new document from a template, or prints one of the customer's again.
class TemplateWindow : public PrintWindow {
 public:
  explicit TemplateWindow(const windows::InvoiceFormsArguments& arguments)
      : TemplateWindow("WVORLAGEN", {arguments.kd_nr, arguments.order}, true) {
    // For "KV" the template cursor starts on a row of print type "KOKK", so the create button
    // already refers to it.
    if (arguments.tcREorKV == "KV") templates_.locate(Repofile::printtype == "KOKK");
  }
  explicit TemplateWindow(const windows::TemplateNavigatorArguments& arguments)
      : TemplateWindow("WVORLAGENNAVNEW", {arguments.kd_nr, arguments.order}, false) {
    // The delegated constructor has finished by now, so `reprinted_` is still empty while the
    // layout is built.
    reprinted_ = arguments.rech_id;
  }

 private:
  TemplateWindow(const char* name, const windows::CustomerOrder& shown, bool followsDesktop)
      : PrintWindow({.name = name, .caption = "Rechnungen und Belege"}, shown, followsDesktop),
        templates_(session().newCursor<Repofile>(Repofile::zeigen == true)) {
    // The id orders documents of the same day, newest first.
    documents_.sortBy({R::datumrech.descending(), R::rech_id.descending()});
    arrange(templates(), documents());
  }

  // Without a customer number, the list holds just the document with the id `reprinted_`.
  void fill() override {
    const qint64 current = documents_.eof() ? 0 : documents_.recno();
    const qint64 count = documents_.count();
    documents_.setRows(session().rows<R>(shown_.kd_nr > 0 ? R::kd_nr == shown_.kd_nr : R::rech_id == reprinted_).all());
    // The old row is restored only if the row count is unchanged: 5 rows before and after return
    // to it, 5 and then 6 do not. If `go` fails, the first row is taken.
    if (documents_.count() == count && !documents_.go(current)) documents_.first();
  }

  void FirstActivate() override {
    // `locate` also moves the cursor to the document, which `report` then reads. An id outside the
    // loaded rows prints nothing.
    if (!reprinted_.isEmpty() && documents_.locate(R::rech_id == reprinted_))
      print(report(), Destination::asked("den Beleg"));
  }
  void Activate() override { fill(); }

  Report report() const { return invoiceReport(session(), loadInvoice(session(), documents_[R::rech_id])); }

  QWidget* templates() {
    // `shown_` is read at the click, so after a change of order the form opens for the new one.
    const auto begin = [this] {
      DoForm(windows::invoiceForm(), {shown_.kd_nr, shown_.order, templates_[Repofile::rechkurz]});
    };
    auto* grid = new Grid("grdVorlagen", templates_, {{.caption = "Vorlage", .field = Repofile::vorlage, .chars = 30}});
    Button* create = ui::button("cmdErstellen", "erstellen", begin)->withIcon("file-earmark-plus")->primary();
    return ui::group("Neuer Beleg", ui::column({ui::grow(grid->onActivated(begin)),
                                                ui::row({create->enabledWhen([this] { return !templates_.eof(); })})}));
  }

  QWidget* documents() {
    const auto preview = [this] { print(report(), Destination::screen()); };
    auto* grid = new Grid("grdBelege", documents_,
                          {orderKindColumn(),
                           {.caption = "Datum", .field = R::datumrech},
                           {.caption = "Nummer", .field = R::rechnum, .chars = 11},
                           {.caption = "Beleg",
                            .value = [](const Record& row) { return titleOf(Row<R>(row)); },
                            .chars = 14,
                            .stretch = true},
                           {.caption = "Betrag", .field = R::btto, .chars = 9},
                           {.caption = "bezahlt am", .field = R::bezdat}});
    grid->setRowLook(cancellationLook)->onActivated(preview);
    QWidget* buttons = ui::row(
        {ui::button("cmdAnzeigen", "anzeigen", preview)->withIcon("eye"),
         ui::button("cmdNachdruck", "nachdrucken", [this] { print(report(), Destination::dialog()); })
             ->withIcon("printer"),
         ui::button("cmdPdf", "PDF", [this] { saveAsPdf(report()); })->withIcon("file-earmark-pdf"), ui::stretch(),
         ui::button("cmdUebersicht", "Rechnungsübersicht", [this] { openOverview(); })->withIcon("receipt")});
    // This covers the overview button too, since it sits in the same row.
    ui::enabledWhen(buttons, [this] { return !documents_.eof(); });
    return ui::group("Bisherige Belege", ui::column({ui::grow(grid), buttons}));
  }

  void openOverview() {
    if (Form* other = findWindow(windows::rechall.name)) other->tsclose();
    showDesk(windows::rechall, {shown_.kd_nr});
  }

  Cursor<Repofile> templates_;
  Cursor<R> documents_ = workingList<R>();
  QString reprinted_;
};

}  // namespace

REGISTER_WINDOW(TemplateWindow, windows::vorlagenrechnungen, [] {
  return windows::InvoiceFormsArguments{100001, {OrderKind::Spectacles, 100009}};
});
REGISTER_WINDOW(TemplateWindow, windows::vorlagennavnew, [] { return windows::TemplateNavigatorArguments{100013}; });

}  // namespace money
