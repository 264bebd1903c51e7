/*
 * Joins the filter bar, three list pages and a row of buttons in one window. The filter's mode
 * picks the page on show, and page() is the way by which filter changes, payment and cancellation
 * reach it. Reprinting, the Excel export and the list print outside insurer mode work on the
 * customer page instead. Init() checks the access right before it loads the first list, and
 * leaving the window first goes through WriteBuffer().
 */
#include <QStandardPaths>

#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/contracts/launcher.h"
#include "frame/field_labels.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/insurer_invoices.h"
#include "money/invoices/windows/billing_page.h"
#include "money/invoices/windows/customer_page.h"

namespace money {
namespace {

using Mode = OverviewFilter::Mode;

constexpr qint64 insurerListReport = 10125;

/// The desk for all printed documents, and for the invoices to insurers and firms.
class OverviewWindow : public Form {
 public:
  // Opened for a single customer the window remembers no caller; otherwise it keeps the form that
  // is active at this moment, to return to it.
  explicit OverviewWindow(const windows::InvoiceOverviewArguments& arguments)
      : Form({.name = "WRECHALL", .caption = "Rechnungsübersicht", .size = {1300, 700}}),
        caller_(arguments.kd_nr > 0 ? nullptr : Form::active()) {
    fillSettlementKinds(session());
    // The pages hold a reference to the filter, so it has to exist first. Its callback uses
    // customers_, which is set only on the next line, and so must not run during the filter's
    // construction.
    filter_ = new OverviewFilter(session(), arguments.kd_nr, [this] { return currentCustomer(); });
    customers_ = new CustomerInvoicePage(session(), *filter_);
    // The order has to follow OverviewFilter::Mode (customers, insurers, collective), because
    // page() uses the mode as the index.
    pages_ = {customers_, insurerInvoicePage(session(), *filter_), collectiveInvoicePage(session(), *filter_)};
    std::vector<ui::Item> content{filter_};
    for (OverviewPage* each : pages_) {
      ui::visibleWhen(each, [this, each] { return &page() == each; });
      ui::shownIf(each, each == customers_);
      content.push_back(ui::grow(each));
    }
    content.push_back(buttons());
    setContent(ui::column(content));
    setbuttons({{Cmd::Back, "zurück", "zurück"}, {Cmd::Close, "Schließen", "Schließen"}});
    formlabelset(*this);
    tooltiplabel(*this);
    // Only the page on show reloads. When the line of business changes, the mode has already
    // switched by the time of the announcement, so the newly shown page is the one that is filled.
    filter_->changed.listen(this, [this](OverviewFilter::Change change) { page().select(change); });
  }

 private:
  bool Init() override {
    if (oLauncher()) oLauncher()->lrechall = false;
    // Without the right the window answers false before any invoice is read.
    if (!granted("rechsicht")) return false;
    customers_->select();
    return true;
  }

  bool QueryUnload() override { return WriteBuffer(); }

  /// It keeps its filters while it is out of the way.
  void tsback() override {
    // If WriteBuffer() answers false, the window stays where it is.
    if (!WriteBuffer()) return;
    // The caller may have been closed meanwhile. QPointer turns null when the form is deleted, and
    // isOpen() covers one that is closed but still exists; in both cases this window closes
    // instead of hiding.
    if (!caller_ || !caller_->isOpen()) return Release();
    hide();
    caller_->bringToFront();
  }

  OverviewPage& page() const { return *pages_[int(filter_->mode())]; }

  QWidget* buttons() {
    Button* cancel = ui::button("cmdStorno", {}, [this] { toggleCancellation(); })->withIcon("x-circle");
    ui::track(cancel, [this, cancel] { cancel->setText(page().isCancelled() ? "Storno aufheben" : "Stornieren"); });
    // The conditions below outlive this method, so they capture this lambda by copy and not by
    // reference.
    const auto hasDocument = [this] { return !customers_->current().eof(); };
    return ui::row({ui::button("cmdPrint", "Liste drucken", [this] { printList(); })
                        ->withIcon("printer")
                        ->tip("Liste drucken")
                        ->enabledWhen([=, this] { return hasDocument() || filter_->mode() == Mode::Insurers; }),
                    ui::button("Tscommandbutton1", "Excel exportieren", [this] { excelbuild(); })
                        ->withIcon("file-earmark-spreadsheet")
                        ->visibleWhen([] { return oSettings.exportRechnung2Excel == 1; }),
                    ui::checkInput("chkExcel", "Excel erstellen")->visibleWhen([] {
                      // The setting shows the export button for 1 and this box for 14, so the two
                      // never appear together.
                      return oSettings.exportRechnung2Excel == 14;
                    }),
                    ui::stretch(),
                    ui::button("cmdRechnung", "nachdrucken", [this] { vorlagencall(); })
                        ->withIcon("files")
                        ->enabledWhen(hasDocument)
                        ->visibleWhen([this] { return filter_->mode() == Mode::Customers; }),
                    cancel->enabledWhen([this] { return page().canCancel(); }),
                    ui::button("cmdBezahlen", "Bezahlen", [this] { page().pay(); })->withIcon("cash-coin")->primary()});
  }

  qint64 currentCustomer() const {
    // The refusal also stops the filter's switch to one customer before it has changed anything.
    if (customers_->current().eof()) throw Refusal("Keine Daten ausgewählt");
    return customers_->current()[Rechnung::kd_nr];
  }

  void toggleCancellation() {
    // The state is read once, before the question, so that the question and the action that
    // follows always agree.
    const bool cancelled = page().isCancelled();
    if (confirm(cancelled ? "Stornierung aufheben?" : "Soll die gewählte Rechnung storniert werden?"))
      page().setCancelled(!cancelled);
  }

  void vorlagencall() {
    const Row<Rechnung> invoice = customers_->current().row();
    // An invoice with kvkasse set needs a KaAb row for the same lf_nr; without one the user gets a
    // message and no form opens. Other invoices skip this check.
    if (invoice[Rechnung::kvkasse] && !session().rows<KaAb>(KaAb::lf_nr == invoice[Rechnung::lf_nr]).exists())
      return waitwindow("Keine Daten zur Verarbeitung vorhanden!");
    DoForm(windows::vorlagennavnew, {invoice[Rechnung::kd_nr], orderOf(invoice), invoice[Rechnung::rech_id]});
  }

  void printList() {
    // The insurer list is made from the claims of the chosen month and needs no current document,
    // which is why its button is enabled in this mode even with an empty customer list.
    if (filter_->mode() == Mode::Insurers) {
      const QDate month = filter_->month();
      // The function refers to the local month, so it has to run before this branch returns.
      print(
          [&] {
            return lilaReportOf(insurerListReport,
                                ReportData{{"fcmonat", month.toString("MM")},
                                           {"fcjahr", month.toString("yyyy")},
                                           {"subtitle", "Abrechnungsmonat " + month.toString("MM/yyyy")}}
                                    .set("rows", numberedClaims(session(), month)));
          },
          Destination::dialog());
      return;
    }
    const Period period = customers_->selectedPeriod();
    // With both dates the subtitle reads "vom ... bis ...", with only an end date "bis ...".
    // Without an end date it stays empty, even if a start is set.
    const QString from = period.from.isValid() ? "vom " + formatDate(period.from) + " " : "";
    ReportData data{{"gdDateFrom", period.from},
                    {"gdDateTo", period.to},
                    {"subtitle", period.to.isValid() ? from + "bis " + formatDate(period.to) : ""}};
    print(
        [&] {
          return reportOf(ReportKey{"LIST", "RECH"}, data.set("rows", customers_->selected()));
        },
        Destination::asked("die Liste"));
  }

  void excelbuild() {
    if (filter_->mode() == Mode::Insurers) return inform("Zur Zeit für Krankenkasse noch nicht implementiert", "Info");
    if (!granted("excelexport")) return;
    // Without a configured folder the dialog proposes the desktop below the home directory.
    const QString folder = oSettings.ExcelExportPath.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + "/Desktop"
                               : resolveFolder(oSettings.ExcelExportPath);
    const QString file =
        chooseFileToSave("Sichern als", "Excel-Dateien (*.xls)",
                         pathWithin(folder, "Rechnungen_" + now().toString("yyyyMMdd_HHmmss") + ".xls"));
    // An empty name means that the dialog was cancelled, and nothing is written.
    if (file.isEmpty()) return;
    waitwindow("Exceldatei erstellen,...", Wait::Nowait);
    writeExcel(*chosenFile(file, true), customers_->selected());
    inform("Die Rechnungen wurden exportiert und befinden sich in der Datei: " + QDir::toNativeSeparators(file) + ".");
  }

  /// Null when "zurück" closes the window.
  QPointer<Form> caller_;
  OverviewFilter* filter_;
  CustomerInvoicePage* customers_;
  // Indexed by the filter's mode; the first entry is the same page as customers_.
  std::array<OverviewPage*, 3> pages_;
};

}  // namespace

REGISTER_WINDOW(OverviewWindow, windows::rechall);

}  // namespace money
