/*
 * Shows the credit bookings of one customer with their balance and adds new ones. Both buttons go
 * through book(), which hands amount and text to bookCredit() and then reads everything again, so
 * grid and balance come from the stored data and are not calculated here. The balance is kept in
 * balance_, which readBookings() alone sets.
 */
#include "core/numbers.h"
#include "customers/record/rules/credit.h"
#include "customers/record/windows/stored_customer_window.h"
#include "data/tables/accounts/guthaben.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"

namespace customers {
namespace {

// Gives the text proposed for a booking when the window is opened from an order. Without an order
// the text stays empty.
QString purposeOf(OrderKind origin) {
  switch (origin) {
    case OrderKind::Spectacles: return "Brillenauftrag";
    case OrderKind::ContactLenses: return "Kontaktlinsenauftrag";
    case OrderKind::HearingAids: return "Hörgeräteauftrag";
    case OrderKind::None: break;
  }
  return {};
}

/// Lists a customer's credit and books on it. A wrong booking is undone by the opposite one.
class CreditWindow : public StoredCustomerWindow {
 public:
  explicit CreditWindow(const windows::CreditArguments& arguments)
      : StoredCustomerWindow({.name = "wGuthaben", .caption = "Guthaben verwalten", .size = {720, 440}},
                             arguments.kd_nr),
        bookings_(session().newCursor<Guthaben>(Guthaben::kd_nr == arguments.kd_nr)) {
    // Must run before the amount is proposed, which is limited by the balance.
    readBookings();
    // Proposes what can be used up of the requested amount: 50 with a balance of 30 gives 30, and
    // a balance of -10 gives 0, as the outer max keeps the proposal from going negative.
    amount_->blankZero()->setValue(std::max(Decimal(0), std::min(arguments.amount, balance_)));
    text_->wide()->setValue(purposeOf(arguments.origin));

    auto* grid = new Grid("grdGuthaben", bookings_,
                          {{.caption = "Datum", .field = Guthaben::datum},
                           {.caption = "Filiale", .field = Guthaben::filiale},
                           {.caption = "Text", .field = Guthaben::text, .chars = 24, .stretch = true},
                           {.caption = "Gutschrift", .field = Guthaben::gutplus, .blankZero = true},
                           {.caption = "Eingelöst", .field = Guthaben::gutminus, .blankZero = true}});
    Label* balance =
        ui::label({}, Label::Look::Large)->named("lblSaldo")->showing([this] { return formatMoney(balance_); });
    QWidget* entry =
        ui::row({"Betrag", amount_, "Text", text_,
                 ui::button("cmdPlus", "gutschreiben", [this] { book(CreditBooking::Grant); })->withIcon("plus-lg"),
                 ui::button("cmdMinus", "einlösen", [this] { book(CreditBooking::Use); })->withIcon("dash-lg")});
    setContent(ui::column({ui::row({customerHeading(), ui::stretch(), "Guthaben", balance}),
                           ui::group("Neue Buchung", entry), ui::grow(grid)}));
    setbuttons({{Cmd::Close, "schließen", "schließen und zurück"}});
  }

 private:
  // A customer for whom creditBalance() has no value counts as having 0. The cursor is set to the
  // last booking, the end at which the list is of interest after a new one.
  void readBookings() {
    balance_ = creditBalance(session(), kd_nr()).value_or(0);
    bookings_.requery();
    bookings_.last();
  }

  // The inputs are emptied only after bookCredit() has returned. If it throws, amount and text
  // stay for another try and the list is not read again.
  void book(CreditBooking booking) {
    bookCredit(session(), kd_nr(), booking, amount_->value().toDecimal(), text_->value().toText());
    amount_->setValue(0);
    text_->setValue("");
    readBookings();
  }

  Cursor<Guthaben> bookings_;
  Decimal balance_;
  TextBox* amount_ = ui::numberInput("txtBetrag", 10);
  TextBox* text_ = ui::textInput("txtText", Guthaben::text.width);
};

}  // namespace

REGISTER_WINDOW(CreditWindow, windows::guthaben, [] { return windows::CreditArguments{100004}; });

}  // namespace customers
