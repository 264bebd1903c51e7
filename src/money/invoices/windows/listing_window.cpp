/*
 * Lists one customer's uncancelled invoices and credit notes between two dates, totals them and
 * prints them as a report. A change of either date runs select(), which refills list_. The grid,
 * the three totals below it and print() all draw on that one list, so paper and screen show the
 * same rows and the same open sum.
 */
#include "core/settings.h"
#include "frame/contracts/money.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/invoice_report.h"
#include "money/invoices/windows/invoice_controls.h"

namespace money {
namespace {

using R = Rechnung;

// An invoice with a payment date counts as settled, however much was paid: with 414 billed and 100
// paid the result is 314 while bezdat is empty, and 0 once it is set.
Decimal openAmount(const Record& invoice) {
  return invoice[R::bezdat].isValid() ? 0 : invoice[R::btto] - invoice[R::bezahlt];
}

/// A customer's invoices and credit notes of a period, to be printed for him, his tax return or his insurance.
class ListingWindow : public Form {
 public:
  explicit ListingWindow(const windows::CustomerOrder& customer)
      : Form({.name = "wAufstellung", .caption = "Rechnungsaufstellung", .size = {900, 520}}), kd_nr_(customer.kd_nr) {
    const auto reselect = [this] { select(); };
    auto* grid = new Grid("grdRechnung", list_,
                          {orderKindColumn(),
                           {.caption = "Datum", .field = R::datumrech},
                           {.caption = "Nummer", .field = R::rechnum, .chars = 12},
                           {.caption = "Beleg", .field = R::rechorkv, .chars = 16, .stretch = true},
                           {.caption = "Auftrag", .field = R::lf_nr, .blankZero = true},
                           {.caption = "Betrag", .field = R::btto, .chars = 10},
                           {.caption = "Bezahlt", .field = R::bezahlt, .chars = 10},
                           {.caption = "bezahlt am", .field = R::bezdat}});
    // The leading :: is needed because the member print() hides the free function of that name
    // inside this class.
    grid->onActivated([this] {
      ::print(invoiceReport(session(), loadInvoice(session(), list_[R::rech_id])), Destination::screen());
    });
    setContent(
        ui::column({ui::row({ui::label(rechname(address()), Label::Look::Heading), ui::stretch(), "von",
                             ui::dateInput("txtDateFrom")->onChange(reselect)->keep(from_), "bis",
                             ui::dateInput("txtDateTo", today())->onChange(reselect)->keep(to_)}),
                    ui::grow(grid),
                    ui::row({ui::stretch(), "Betrag", amountDisplay("txtBtto", [this] { return list_.sum(R::btto); }),
                             "bezahlt", amountDisplay("txtBezahlt", [this] { return list_.sum(R::bezahlt); }), "offen",
                             amountDisplay("txtOffenBetrag", [this] { return stillOpen(); })})}));
    setbuttons(
        {{Cmd::Print, "drucken", "Aufstellung drucken", [this] { print(); }, {}, [this] { return !list_.eof(); }},
         {Cmd::Back, "zurück", "zurück"}});
    list_.sortBy({R::datumrech});
    // select() reads from_ and to_, which are null until keep() has set them, so it has to come
    // after the content is built.
    select();
  }

 private:
  Row<R> address() const { return withPresentAddress(session(), {R::kd_nr.to(kd_nr_)}); }

  void select() {
    Condition listed = R::kd_nr == kd_nr_ && R::storno == false && (isInvoice() || R::gutschrift == true);
    // An empty date adds no condition, which leaves that side of the period open.
    if (const QDate from = from_->value().toDate(); from.isValid()) listed &= R::datumrech >= from;
    if (const QDate to = to_->value().toDate(); to.isValid()) listed &= R::datumrech <= to;
    // Without a positive customer number the condition matches nothing and the list stays empty.
    list_.setRows(session().rows<R>(kd_nr_ > 0 ? listed : Condition::never()).all());
  }

  // The result can differ from the sum of btto less the sum of bezahlt, since a dated invoice adds
  // nothing here even when it was paid only in part.
  Decimal stillOpen() const {
    Decimal sum;
    for (const auto& invoice : list_.rows()) sum += openAmount(invoice);
    return sum;
  }

  void print() {
    ReportData data = letterData(session(), oSettings.ShopNumber, customerAddress(address()));
    data.add({{"title", "Rechnungsaufstellung"},
              {"kd_nr", kd_nr_},
              {"from", from_->value()},
              {"to", to_->value()},
              {"open", stillOpen()}});
    ::print(Report{"invoice_listing", data.set("rows", list_.records())}, Destination::asked("die Aufstellung"));
  }

  qint64 kd_nr_;
  Cursor<R> list_ = workingList<R>();
  TextBox* from_ = nullptr;
  TextBox* to_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(ListingWindow, windows::aufstellung, [] { return windows::CustomerOrder{100013}; });

}  // namespace money
