/*
 * Brings together a contact-lens order, the packages of its customer and the supplier lines of the
 * order. Init loads the customer's contact data into a working row and fills the data block from
 * the order; exporting the block creates or updates the order's package and reloads the package
 * list. The service indicators in that list are computed per row from the package itself and from
 * openOrders_ and letters_, which readServices fills at construction and again whenever the window
 * is activated. Editing opens the package window, one at a time.
 */
#include <QLabel>
#include <QPointer>
#include <set>

#include "contactlenses/subscriptions/rules/package_terms.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "contactlenses/subscriptions/windows/data_block.h"
#include "contactlenses/subscriptions/windows/package_panels.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/suppliers/cfax.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

// Used both for the export and for opening the package window, so that a package is edited under
// the kind it was made with.
constexpr int contactLensKind = 2;

/// The packages of a contact-lens order's customer: the data block that makes or updates the order's package, the
/// customer's packages, and the order's open supplier lines.
class PackageOverview : public Form {
 public:
  explicit PackageOverview(const windows::CustomerOrder& arguments)
      : Form({.name = "WQAVOSYSTEM", .caption = "Service-Pakete", .size = {1340, 700}}),
        arguments_(arguments),
        packages_(session().newCursor<Abo>(Abo::kd_nr == arguments.kd_nr && Abo::abotrue != int(PackageUse::Concept))),
        contact_(workingList<Abo>({Row<Abo>()})),
        lines_(session().newCursor<Cfax>(Cfax::lf_nr == arguments.order.lf_nr)) {
    // Fills the shared state behind the indicators before the grid that shows them is built.
    readServices();
    // The block must exist before it is placed in the layout below and before Init calls
    // fillBlock.
    block_ = new DataBlock(session(), [this] { guarded([this] { exportBlock(); }); });
    auto* refresh =
        ui::button("cmdAktualisieren", "aktualisieren", [this] { fillBlock(); })->withIcon("arrow-clockwise");
    auto* concepts = ui::button("cmdKonzepte", "CRM-Konzepte", [this] {
      DoForm(windows::abogoodsql,
             {.kd_nr = arguments_.kd_nr, .lf_nr = arguments_.order.lf_nr, .konzept = true, .caller = "WQAVOSYSTEM"});
    });
    setContent(ui::column({ui::row({ui::grow(block_, 3), ui::column({contactPanel(session(), contact_),
                                                                     ui::row({refresh, concepts}), ui::stretch()})}),
                           ui::row({ui::grow(packageRows(), 3), ui::grow(openLines(), 1)})},
                          8));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  // Returns false, after a warning, when the customer no longer exists; the contact row and the
  // block are then left unfilled.
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (!customer) {
      warn("Der Kunde ist nicht mehr vorhanden.");
      return false;
    }
    // From here on contact_ is a row of its own: exportBlock takes the contact data from it and
    // not from the customer record, so what it holds at that moment goes into the package.
    takeMasterData(contact_, *customer);
    fillBlock();
    return true;
  }

  // Reads the order anew at each call, so fillBlock and exportBlock work with its present state
  // and notice when it has been deleted.
  std::optional<Row<Cauftrag>> order() const {
    return session().find<Cauftrag>(Cauftrag::lf_nr == arguments_.order.lf_nr);
  }

  void fillBlock() {
    // A missing order leaves the block as it is, without a message. If the order has no package
    // yet, only the order's values are assigned; the package name and the export note are set when
    // one is found. Concepts do not count as the order's package.
    const auto shown = order();
    if (!shown) return;
    block_->zuweisenfromkonto(*shown);
    const auto package =
        session().find<Abo>(Abo::lf_nr == arguments_.order.lf_nr && Abo::abotrue != int(PackageUse::Concept));
    if (package) {
      block_->setPackageName((*package)[Abo::abonam]);
      block_->showExport("Datenblock wurde " + (*package)[Abo::editnr].trimmed() + " mal exportiert",
                         exportNote(*package));
    }
  }

  /// Makes the order's package, or updates it, and stores it.
  void exportBlock() {
    // Order and customer are read again because either may have been deleted since the window
    // opened; without both, nothing is exported.
    const auto shown = order();
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (!shown || !customer) return warn("Der Auftrag ist nicht mehr vorhanden.");
    const Row<Abo> contact = contact_.row();
    const ContactData data{contact[Abo::liefanrede], contact[Abo::liefname], contact[Abo::lief2nam],
                           contact[Abo::liefstr],    contact[Abo::liefplz],  contact[Abo::liefort],
                           contact[Abo::telefon],    contact[Abo::email]};
    const auto [package, count] =
        exportOrderPackage(session(), *shown, *customer, data, contactLensKind, block_->packageName());
    block_->showExport(count, exportNote(package));
    // Loads the list again so that a newly made package, or the changed name of an existing one,
    // shows up in the grid.
    packages_.requery();
  }

  static QString stateText(const Record& row) { return stateOf(Row<Abo>(row)).text; }

  /// The services of one package: each lights its indicator, and "no Services" lights when none does.
  struct Service {
    const char* caption;
    const char* meaning;
    std::function<bool(const Record&)> on;
  };

  // Builds the indicators in the order of their columns. The order and letter tests capture the
  // window and not its present values, so they follow each later readServices without the columns
  // being rebuilt.
  std::vector<Service> services() const {
    // Lit for the delivery modes 1, 3, 4, 5 and 7. Mode 2 stays grey, and so does the 9 that the
    // flat-rate window stores in its packages.
    const auto home = [](const Record& row) {
      const qint64 mode = row[Abo::beliefer];
      return mode == 1 || mode == 3 || mode == 4 || mode == 5 || mode == 7;
    };
    // The order service runs while the package's order has lines out with the supplier; the letter service while
    // a mailing concept of the customer is active.
    const auto order = [this](const Record& row) { return openOrders_.contains(row[Abo::lf_nr]); };
    // Ignores the row: the letter service belongs to the customer, so it lights for all packages
    // in the list or for none.
    const auto letter = [this](const Record&) { return letters_; };
    std::vector<Service> lit{{"Sepa", "Sepa Lastschrift aktiv", [](const Record& row) { return row[Abo::abbucher]; }},
                             {"Home", "Home deliver Service aktiv", home},
                             {"Order", "Orderservice aktiv", order},
                             {"Letter", "Letter Service", letter}};
    // The lambda copies the list before this entry is added, so it tests the four real services
    // and never itself. A package with no direct debit, mode 2 and no open lines lights it as long
    // as letters_ is false.
    lit.push_back({"no Services", "keine Services aktiv", [lit](const Record& row) {
                     return std::ranges::none_of(lit, [&row](const Service& service) { return service.on(row); });
                   }});
    return lit;
  }

  void readServices() {
    // Cleared first, since orders whose lines have been delivered in the meantime would otherwise
    // stay lit. The set keeps an order number once, however many open lines the order has.
    openOrders_.clear();
    for (const Row<Cfax>& line : session().rows<Cfax>(Cfax::kd_nr == arguments_.kd_nr && Cfax::status == "O").all())
      openOrders_.insert(line[Cfax::lf_nr]);
    // An active concept is one in state "X" that is not marked as finished; a single one is
    // enough.
    letters_ = session()
                   .find<Abo>(Abo::kd_nr == arguments_.kd_nr && Abo::abotrue == int(PackageUse::Concept) &&
                              Abo::agreed == "X" && Abo::fertig == false)
                   .has_value();
  }

  /// What a click on a package's indicator tells.
  void setstatus(const Service& service) {
    if (packages_.eof()) return;
    // Asks the same test that colours the cell, for the row the cursor stands on. A lit order
    // indicator of package 12 gives "Paket 12: Orderservice aktiv – ja".
    const bool on = service.on(packages_.record());
    status_->setText(
        QString("Paket %1: %2 – %3").arg(packages_[Abo::abo_nr]).arg(service.meaning).arg(on ? "ja" : "nein"));
  }

  QWidget* packageRows() {
    std::vector<GridColumn> columns{
        {.caption = "Paket", .field = Abo::abonam, .chars = 14, .stretch = true},
        {.caption = "Datum", .field = Abo::datum},
        {.caption = "Abo-Nr:", .field = Abo::abo_nr, .chars = 7},
        {.caption = "Linse rechts", .field = Abo::re_bez, .chars = 14},
        {.caption = "Linse links", .field = Abo::li_bez, .chars = 14},
        {.caption = "Status", .value = [](const Record& row) { return stateText(row); }, .chars = 12}};
    // The lambdas copy the service, or its test, because the vector returned by services() ends
    // with the loop while the columns live on in the grid.
    for (const Service& service : services()) {
      columns.push_back({.caption = service.caption,
                         .chars = 3,
                         .clicked = [this, service] { setstatus(service); },
                         .toolTip = "Qavo aktiv",
                         .headerTip = service.meaning,
                         .look =
                             [on = service.on](const Record& row) {
                               return CellLook{.background = on(row) ? QColor(120, 200, 120) : QColor(225, 225, 225)};
                             }});
    }
    columns.push_back({.caption = "", .button = "bearbeiten", .clicked = [this] { editPackage(); }});
    auto* grid = new Grid("contallinpreshow", packages_, columns);
    grid->onActivated([this] { editPackage(); });
    grid->setEmptyText("Noch kein Service-Paket");
    status_ = ui::label()->named("txtServiceStatus");
    return ui::group("Service-Pakete des Kunden", ui::column({ui::grow(grid), status_}, 4));
  }

  QWidget* openLines() {
    auto* grid =
        new Grid("grdCfax", lines_,
                 {{.caption = "  Offen", .value = [](const Record& line) { return lineView(line); }, .stretch = true}});
    // Matches the longest text of lineView: an open line takes four rows (article, order date,
    // expected date, note), any other line two or three.
    grid->setLinesPerRow(4);
    return ui::group("Bestellungen", grid);
  }

  /// An open line shows when it was ordered and is expected; another its delivery.
  static QString lineView(const Record& line) {
    const QString head =
        line[Cfax::seite].trimmed() + "  " + line[Cfax::bez].trimmed() + "  " + line[Cfax::lie].trimmed();
    // Status "O" marks a line still out with the supplier, the same value by which readServices
    // collects the open orders. For other lines the delivery date is added only if liefern is set.
    if (line[Cfax::status].trimmed() == "O") {
      return head + "\nBestellt am: " + line[Cfax::bestdat].toString("dd.MM.yyyy") +
             "\nErwartet: " + line[Cfax::erwdat].toString("dd.MM.yyyy") + "\nnoch nicht geliefert";
    }
    return head + "\nStatus: " + line[Cfax::status].trimmed() +
           (line[Cfax::liefern] ? "\nGeliefert am: " + line[Cfax::liefdat].toString("dd.MM.yyyy") : QString());
  }

  // While a package window is open, it is brought to the front, whichever row is selected. The
  // QPointer turns null once that form is destroyed, and the next call opens a new one.
  void editPackage() {
    if (oAboForm_) return oAboForm_->bringToFront();
    if (packages_.eof()) return;
    // Read again from the session because the list may be older than the data; a package deleted
    // meanwhile opens nothing.
    const auto package = session().find<Abo>(Abo::abo_nr == packages_[Abo::abo_nr]);
    if (!package) return;
    // A package in state "L" is opened with number 0 instead of its own; customer and order number
    // are still passed on.
    const qint64 number = (*package)[Abo::agreed].trimmed() == "L" ? 0 : (*package)[Abo::abo_nr];
    oAboForm_ = DoForm(windows::abogoodsql, {.abo_nr = number,
                                             .kd_nr = (*package)[Abo::kd_nr],
                                             .lf_nr = (*package)[Abo::lf_nr],
                                             .nart = contactLensKind,
                                             .caller = "WQAVOSYSTEM"});
  }

  // Runs when the window becomes active, for instance on the way back from the package window. The
  // services are read before the list is loaded again, so its rows are coloured from current
  // values.
  void Activate() override {
    readServices();
    packages_.requery();
  }

  windows::CustomerOrder arguments_;
  Cursor<Abo> packages_;
  Cursor<Abo> contact_;
  Cursor<Cfax> lines_;
  DataBlock* block_ = nullptr;
  QPointer<Form> oAboForm_;
  QLabel* status_ = nullptr;
  // Order numbers of the customer's supplier lines with status "O"; compared with a package's
  // lf_nr.
  std::set<qint64> openOrders_;
  bool letters_ = false;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::PackageOverview, windows::WQAVOSYSTEM, [] {
  return windows::CustomerOrder{.kd_nr = 100008, .order = {OrderKind::ContactLenses, 1000003}};
});
