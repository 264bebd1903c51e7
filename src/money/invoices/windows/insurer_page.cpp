/*
 * Shows one billing month's insurer invoices with the address and claims of the current one, and
 * lets them be cancelled. A changed filter arrives in `select`, which has the month's invoices
 * registered where needed and then calls `listAgain` to read the rows. Moving to another row runs
 * `showCurrent`, which refreshes the address and the claims. List, title and sums all read
 * `invoices_`, which is built from the `list_` of `BillingPage`.
 */
#include "core/numbers.h"
#include "core/text.h"
#include "money/invoices/rules/insurer_invoices.h"
#include "money/invoices/windows/billing_page.h"

namespace money {
namespace {

using K = Kassenabrech;

/// The insurers' invoices of one billing month, each with its claims.
class InsurerInvoicePage : public BillingPage {
 public:
  InsurerInvoicePage(Session& session, OverviewFilter& filter)
      : BillingPage(session, filter, tableOf<K>(), {K::rechnr, K::kasse, K::za_betrag, K::bezahlt, K::bezdat},
                    windows::PaymentArguments::Mode::Insurer),
        invoices_(list_) {
    invoices_.sortBy({K::rechnr});
    arrange(list(), ui::column({insurer(), ui::grow(claims()), payment("KK")}));
  }

 private:
  // A change of the payment state alone registers nothing and leaves the month's mark as it is.
  // Without the second test, `isEmpty`, false in that case, would wipe a mark set earlier for the
  // same month. The list is read before the message, so the page behind the message already shows
  // the new selection.
  void select(OverviewFilter::Change change) override {
    const bool isEmpty =
        change != OverviewFilter::Change::PaymentState && !registerInsurerInvoices(session_, filter_.month());
    if (change != OverviewFilter::Change::PaymentState) filter_.markMonthAsEmpty(isEmpty);
    listAgain();
    if (isEmpty) inform("Keine Daten vorhanden!\nÄndern sie bitte den Abrechnungszeitraum", "Info");
  }

  // The rows depend on both the month and the payment state, so a month with invoices can still
  // give an empty list.
  void listAgain() override {
    const Rows<K> rows = insurerInvoices(session_, filter_.month(), filter_.filter().state);
    showRows({rows.begin(), rows.end()});
  }

  // Without a current invoice both parts are emptied, otherwise the address and claims of the
  // invoice shown before would stay on the page.
  void showCurrent() override {
    address_ = invoices_.eof() ? QStringList() : insurerContact(session_, invoices_[K::kasse]);
    claims_.setRows(invoices_.eof() ? Rows<KaAb>() : claimsOf(session_, invoices_.row()));
  }

  bool canCancel() const override { return !invoices_.eof(); }
  // Reads the current row without a check, so it needs `canCancel` to hold.
  bool isCancelled() const override { return invoices_[K::storno]; }
  // The change goes to the stored invoice by its record number; reading the list again brings it
  // into the rows and their colour.
  void setCancelled(bool cancelled) override {
    setInsurerInvoiceCancelled(session_, invoices_.recno(), cancelled);
    listAgain();
  }

  QWidget* list() {
    auto* grid = new Grid("grdkassengrid", invoices_,
                          {{.caption = "Rech.Nr.", .field = K::rechnr, .chars = 11},
                           {.caption = "Kasse", .field = K::kasse, .chars = 6, .stretch = true},
                           {.caption = "Datum", .field = K::abdatum},
                           {.caption = "Betrag", .field = K::za_betrag, .chars = 9},
                           {.caption = "Bezahlt", .field = K::bezahlt, .chars = 9},
                           {.caption = "offen", .field = K::nochoffen, .chars = 9},
                           {.caption = "Bez.Dat.", .field = K::bezdat}});
    grid->setRowLook(cancellationLook)->onRowChanged([this] { showCurrent(); });
    // The field is captured by copy because the inner lambda outlives this call. It adds up the
    // rows now in the list, so the sums follow the filter.
    const auto sum = [this](const char* name, const FieldInfo& field) {
      return ui::label("0.00", Label::Look::Strong)->named(name)->showing([this, field] {
        return formatMoney(invoices_.sum(field));
      });
    };
    QWidget* sums =
        ui::row({ui::stretch(), "Betrag", sum("xlblKassensumme", K::za_betrag), ui::space(12), "Bezahlt",
                 sum("xlblKassenbezahlt", K::bezahlt), ui::space(12), "offen", sum("xlblKassenoffen", K::nochoffen)});
    ui::visibleWhen(sums, [this] { return !invoices_.isEmpty(); });
    return ui::column({ui::grow(grid), sums});
  }

  QWidget* insurer() {
    // An empty list gives an empty title, and an invoice with a blank insurer gives "no data"
    // instead of a lone number.
    Label* title = ui::label({}, Label::Look::Strong)->named("lblKKRechnung")->showing([this] {
      if (invoices_.eof()) return QString();
      return isBlank(invoices_[K::kasse]) ? "no data" : invoices_[K::kasse] + " " + invoices_[K::rechnr];
    });
    return ui::group("", ui::column({ui::row({title, ui::stretch(), "Datum", ui::display(invoices_, K::abdatum)}),
                                     ui::line(), addressLines({1, 2, 3, 4, 5, 6, 7, 8}, [this] { return address_; })},
                                    6));
  }

  QWidget* claims() {
    // Builds the value function for a name column from two fields. They are captured by copy,
    // since the grid calls the function after `name` has returned.
    const auto name = [](FieldOf<QString> last, FieldOf<QString> first) {
      return [=](const Record& claim) { return Value(joinFilled({claim[last], claim[first]})); };
    };
    return (new Grid("grdkassposdata", claims_,
                     {{.caption = "Fil.", .field = KaAb::filiale, .alignment = Qt::AlignLeft},
                      {.caption = "Name", .value = name(KaAb::kaname, KaAb::kavorname), .chars = 10, .stretch = true},
                      {.caption = "Adresse", .field = KaAb::kaplz, .chars = 7},
                      {.caption = "Name MV", .value = name(KaAb::mname, KaAb::mvorname), .chars = 10, .stretch = true},
                      {.caption = "Brutto", .field = KaAb::btto, .chars = 8},
                      {.caption = "SB Sum", .field = KaAb::sbsum, .chars = 7},
                      {.caption = "Betrag", .field = KaAb::za_betrag, .chars = 8}}))
        ->setVisibleRows(3);
  }

  Cursor<K> invoices_;
  Cursor<KaAb> claims_ = workingList<KaAb>();
  QStringList address_;
};

}  // namespace

OverviewPage* insurerInvoicePage(Session& session, OverviewFilter& filter) {
  return new InsurerInvoicePage(session, filter);
}

}  // namespace money
