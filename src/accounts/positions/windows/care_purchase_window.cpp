/*
 * Lists a customer's care purchases, sells and removes them, and grants a quantity discount, with
 * no separate save step. The grid shows the cursor `purchases_`, while the discount panel asks the
 * database through `open` each time it needs a figure. Changes that bypass the cursor are
 * therefore followed by a requery to bring the grid up to date. Granting the discount only sets
 * the `rabatt` mark on the open purchases; the computed amount is shown but not stored here.
 */
#include "accounts/positions/rules/care_purchases.h"
#include "accounts/positions/rules/order_records.h"
#include "accounts/positions/windows/booking_prompts.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/plager.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/stock.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace accounts {
namespace {

/// Sells care products to a customer and works out the quantity discount on what no discount has counted yet.
/// Everything is stored at once.
class CarePurchaseWindow : public Form {
 public:
  explicit CarePurchaseWindow(const windows::CarePurchase& arguments)
      : Form({.name = "wZubehoerNew", .caption = arguments.caption, .size = {860, 480}, .modal = true}),
        account_{arguments.kd_nr, arguments.account, arguments.kind},
        returnWhenEmpty_(arguments.returnWhenEmpty),
        purchases_(session().newCursor<Konto>(account_.purchases())) {
    // Newest purchases come first, so the window starts on the latest one.
    purchases_.sortBy({Konto::kaufdat.descending()});
    purchases_.first();
    auto* grid = new Grid(
        "grdKauf", purchases_,
        {{.caption = "Datum", .field = Konto::kaufdat},
         {.caption = "Artikel", .field = Konto::artikel, .chars = 30, .stretch = true},
         {.caption = "Menge", .field = Konto::stk},
         {.caption = "Preis", .field = Konto::preis, .chars = 9, .places = 2},
         {.caption = "Betrag", .value = [](const Record& row) { return amountOf(Row<Konto>(row)); }, .chars = 9},
         {.caption = "Rabatt", .field = Konto::rabatt, .editable = true, .edited = [this] {
            purchases_.newtableupdate();
          }}});
    setContent(ui::column({ui::grow(grid->setEmptyText("Noch keine Käufe")), discount()}));
    // Only purchases with order number 0 can be removed here. The check for the end of the list
    // comes first because an empty list has no row to read.
    setbuttons({{Cmd::Lts01, "Artikel hinzufügen", "Pflegemittel verkaufen", [this] { sell(); }, "plus-lg"},
                {Cmd::Delete,
                 "Artikel entfernen",
                 "Kauf entfernen",
                 [this] { remove(); },
                 {},
                 [this] { return !purchases_.eof() && purchases_[Konto::lf_nr] == 0; }},
                {Cmd::Close, "zurück", "Fenster verlassen"}});
  }

 private:
  bool Init() override {
    if (customerRecord(session(), account_.kd_nr).recno() == 0) {
      warn("Bitte zuerst einen Kunden wählen.");
      return false;
    }
    // When the caller asks for it, a customer without purchases ends `Init` without a message,
    // unlike a missing customer.
    return !(returnWhenEmpty_ && purchases_.isEmpty());
  }

  QWidget* discount() {
    auto* percent = ui::numberInput("txtProzent", 6)->withValue(Decimal(oSettings.AutocalcPflegeRabatt));
    auto* pieces = ui::numberInput("txtStueck", 6, 0)->showing([this] { return open().sum(Konto::stk); });
    auto* amount = ui::numberInput("txtOffen", 10)->showing([this] { return openAmount(); });
    // Open purchases of 250.00 at 3 percent show 7.50. The percentage starts from the settings and
    // can be changed for this calculation without being written back.
    auto* result = ui::numberInput("txtRabatt", 10)->showing([this, percent] {
      return (openAmount() * percent->value().as<Decimal>() / 100).rounded();
    });
    auto* grant = ui::button("cmdRabatt", "Mengenrabatt eintragen", [this] {
      // The update goes straight to the stored rows, past the cursor, so the new marks appear in
      // the grid only after the requery.
      open().update({Konto::rabatt.to(true)});
      purchases_.requery();
    });
    return ui::group(
        "Mengenrabatt",
        ui::row({"offene Stück", pieces, "Summe", amount, "Prozent", percent, "Rabatt", result, ui::stretch(),
                 grant->withIcon("check-lg")->enabledWhen([this] { return open().exists(); })}));
  }

  // Built anew for each use, so sums and the button's state follow every sale, removal and mark.
  Query<Konto> open() const { return session().rows<Konto>(account_.openPurchases()); }

  Decimal openAmount() const {
    Decimal sum;
    for (const auto& purchase : open().all()) sum += amountOf(purchase);
    return sum;
  }

  void sell() {
    const auto choice = DoFormRetVal(windows::fassung, {.table = "plager"});
    // Cancelling either the search or the quantity ends the sale before anything is stored.
    // Declining the stock question does not: the sale is still made, with `fromStock` false.
    const auto quantity = choice ? askQuantity() : std::nullopt;
    if (!quantity) return;
    const bool fromStock = confirmBooking(joinFilled({choice->row[Plager::artikel], choice->row[Plager::bez]}));
    const auto sale = sellCareProduct(session(), account_, choice->row, *quantity, fromStock);
    purchases_.requery();
    // The requery may place the cursor elsewhere, so the new sale is looked up again by its record
    // number.
    purchases_.go(sale.recno());
  }

  void remove() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
    session().remove(purchases_.record());
    purchases_.requery();
  }

  // Must stay declared before `purchases_`, whose query is built from it in the constructor.
  CareAccount account_;
  bool returnWhenEmpty_;
  Cursor<Konto> purchases_;
};

}  // namespace

REGISTER_WINDOW(CarePurchaseWindow, windows::zubehoernew, [] { return windows::CarePurchase{100001}; });

}  // namespace accounts
