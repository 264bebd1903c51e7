/*
 * Lists the collective invoices in the overview, with the firm's address, the persons served and
 * the payment block of the current one. select and listAgain hand the stored accounts to showRows;
 * a change of row runs showCurrent, which loads the persons. The address lines read both cursors,
 * while the paying itself lies in BillingPage, by the fields that the constructor names.
 */
#include "money/invoices/rules/collective_invoices.h"
#include "money/invoices/windows/billing_page.h"

namespace money {
namespace {

using A = Sammelkonto;
using L = Sammelrech;

/// The firms' collective invoices, each with the persons served.
class CollectiveInvoicePage : public BillingPage {
 public:
  // The braced fields fill BillingPage::Fields by position: number, addressee, amount, paid, date
  // paid. Number and addressee share a type, as do amount and paid, so a swap within either pair
  // would still compile.
  CollectiveInvoicePage(Session& session, OverviewFilter& filter)
      : BillingPage(session, filter, tableOf<A>(),
                    {A::rechnummer, A::samfaname, A::rechbetrag, A::bereitsbez, A::rechbezdat},
                    windows::PaymentArguments::Mode::Collective),
        accounts_(list_) {
    auto* list = new Grid("grdSammelGrid", accounts_,
                          {{.caption = "Firma", .field = A::samfaname, .chars = 20, .stretch = true},
                           {.caption = "Name", .field = A::samfanam2, .chars = 12},
                           {.caption = "Datum", .field = A::rechdat},
                           {.caption = "RechNum", .field = A::rechnummer, .chars = 11},
                           {.caption = "BezDat", .field = A::rechbezdat}});
    auto* persons = new Grid("grdsammelposdata", persons_,
                             {{.caption = "Kundename", .field = L::empname, .chars = 14, .stretch = true},
                              {.caption = "Nummer Re", .field = L::prodnum_r, .chars = 10},
                              {.caption = "Nummer Li", .field = L::prodnum_l, .chars = 10},
                              {.caption = "Pers.Nr.", .field = L::persnr, .chars = 8},
                              {.caption = "Best.Nr.", .field = L::bestnr, .chars = 8},
                              {.caption = "Setpreis", .field = L::setpreis, .chars = 9}});
    const auto lines = [this] { return addressBlock(); };
    QWidget* amounts = payment("Sam", {{"fällig am", ui::display(accounts_, A::zahlbiskto)}});
    ui::enabledWhen(amounts, [this] { return !persons_.isEmpty(); });
    QWidget* firm =
        ui::row({ui::grow(addressLines({1, 2, 3, 4, 5}, lines)), ui::grow(addressLines({6, 7, 8, 16}, lines))});
    arrange(list->onRowChanged([this] { showCurrent(); }),
            ui::column({ui::group("", firm), ui::grow(persons->setVisibleRows(3)), amounts}));
  }

 private:
  void select(OverviewFilter::Change) override { listAgain(); }
  void listAgain() override { showRows(session_.rows<A>().records()); }
  void showCurrent() override {
    // An empty list must ask for no persons, as there is no account row to build personsOf from.
    persons_.setRows(session_.rows<L>(accounts_.eof() ? Condition::never() : personsOf(accounts_.row())).all());
  }

  QStringList addressBlock() const {
    if (persons_.isEmpty()) return {};
    QStringList lines = firmAddress(accounts_.row())
                        << accounts_[A::kontaktper] << accounts_[A::telefon] << accounts_[A::email];
    lines.resize(15);
    return lines << QString::number(accounts_[A::samkd_nr]);
  }

  // Reads the rows that showRows puts into the inherited list_, which is built before it.
  Cursor<A> accounts_;
  Cursor<L> persons_ = workingList<L>();
};

}  // namespace

OverviewPage* collectiveInvoicePage(Session& session, OverviewFilter& filter) {
  return new CollectiveInvoicePage(session, filter);
}

}  // namespace money
