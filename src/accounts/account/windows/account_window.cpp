/*
 * Opens AccountView for one customer in a modal window, with a button that leads on to the list of
 * invoices.
 */
#include "accounts/account/windows/account_view.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/money.h"
#include "frame/form.h"

namespace accounts {
namespace {

/// A customer's account as it was when the window opened. It writes nothing.
class AccountWindow : public Form {
 public:
  explicit AccountWindow(const windows::CustomerOrder& arguments)
      : Form({.name = "wdeskkonto", .caption = "Deskkonto", .size = {1320, 600}, .modal = true}),
        kd_nr_(arguments.kd_nr),
        view_(new AccountView(session())) {
    setContent(view_);
    setbuttons({{Cmd::Lts01, "Aufstellung", "Rechnungsaufstellung", [this] { DoForm(windows::aufstellung, {kd_nr_}); },
                 "receipt"},
                {Cmd::Close, "zurück", "zurück"}});
  }

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) {
      contsteuerbutton().setHeadline(joinFilled({"Konto", (*customer)[Stamm::vorname], (*customer)[Stamm::name]}));
    } else {
      waitwindow("Kein Stamm??");
    }
    // An unknown customer does not stop the window: after the message it opens with the account of
    // number 0, while kd_nr_ keeps the requested number for the Aufstellung button.
    view_->showCustomer(customer ? kd_nr_ : 0);
    return true;
  }

  qint64 kd_nr_;
  AccountView* view_;
};

}  // namespace

REGISTER_WINDOW(AccountWindow, windows::deskkonto, [] { return windows::CustomerOrder{100001}; });

}  // namespace accounts
