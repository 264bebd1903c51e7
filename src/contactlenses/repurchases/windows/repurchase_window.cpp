/*
 * Edits one repurchase of lenses, either a stored one or a new one filled from an order. The input
 * fields are bound to a cursor, which `Init` places on the stored row when it gets a purchase
 * number above 0, and otherwise on a blank row with the values of the order and its customer.
 * Saving stores that row in a transaction. Choosing lenses happens in another window, so the row
 * is saved before it and read again after it.
 */
#include "contactlenses/fitting/rules/order_transfer.h"
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

using N = Prtnachk;

/// A repurchase of an order's lenses: a new one starts from the order's lenses, pieces and prices.
class RepurchaseWindow : public Form {
 public:
  explicit RepurchaseWindow(const windows::RepurchaseArguments& arguments)
      : Form({.name = "wPrtNachkNew", .caption = "Nachkauf", .modal = true}),
        arguments_(arguments),
        purchase_(session().fileselect<Prtnachk>()) {
    setMainTable(purchase_);
    // The heading sets the column order, so the row built for each side below has to list its ten
    // cells in the same order.
    std::vector<std::vector<ui::Item>> rows{{"", "Linse", "Stk.", "Preis", "bas 1", "sph", "cyl", "ax", "add", "dm"}};
    const auto number = [this](const FieldInfo& field) { return ui::edit(purchase_, field)->chars(6)->decimalText(); };
    for (const Side side : bothSides) {
      const SessionLensFields& lens = sessionLens(side);
      rows.push_back({sideLetter(side), ui::edit(purchase_, lens.description)->chars(28),
                      ui::edit(purchase_, lens.quantity)->chars(4), ui::edit(purchase_, lens.price),
                      number(lens.baseCurve), number(lens.power), number(lens.cylinder),
                      ui::edit(purchase_, lens.axis)->chars(4), number(lens.addition), number(lens.diameter)});
    }
    // Payment date and kind of payment are for display here, unlike the fields above them.
    auto* head = ui::fields({{"Datum", ui::edit(purchase_, N::kaufdat)},
                             {"Pflege", ui::edit(purchase_, N::pflege)->chars(30)},
                             {"Nachlass", ui::edit(purchase_, N::pr_nachl)},
                             {"bezahlt am", ui::display(purchase_, N::datum)},
                             {"Zahlart", ui::display(purchase_, N::zahlart)}});
    auto* choose = ui::button("cmdLinsenauswahl", "Linsenauswahl", [this] { chooseLenses(); });
    setContent(ui::column({ui::row({head, ui::stretch()}), ui::table(rows), ui::row({choose, ui::stretch()}),
                           ui::memo(purchase_, N::nachbem)->lines(3)}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"}, {Cmd::Back, "zurück", "ohne speichern zurück"}});
  }

 private:
  bool Init() override {
    if (arguments_.kauf_nr > 0) {
      // A stored purchase keeps its own lenses, pieces and prices; the order is not read again,
      // even if it has changed since.
      if (!purchase_.locate(N::kauf_nr == arguments_.kauf_nr))
        return warn("Dieser Nachkauf ist nicht vorhanden."), false;
      return true;
    }
    // The order is looked up before the blank row is appended, so a missing order ends here
    // without leaving an empty purchase in the cursor.
    const auto order = session().find<Cauftrag>(Cauftrag::lf_nr == arguments_.lf_nr);
    if (!order) return warn("Bitte zuerst einen Kontaktlinsenauftrag wählen!"), false;
    purchase_.newappendblank();
    // Both sides are collected in one record and copied to the cursor together. The numbers and
    // dates are assigned after that copy, so that the record's blank values cannot replace them.
    Record values = purchase_.record();
    for (const Side side : bothSides) takeOrderLens(values, *order, side);
    purchase_.copyFrom(values);
    const auto customer = session().find<Stamm>(Stamm::kd_nr == (*order)[Cauftrag::kd_nr]);
    // The customer number is taken from the order and not from the arguments, so that purchase and
    // order name the same customer.
    purchase_.assign({N::kd_nr.to((*order)[Cauftrag::kd_nr]), N::lf_nr.to(arguments_.lf_nr),
                      N::filiale.to(oSettings.ShopNumber), N::kaufdat.to(today()), N::uhrzeit.to(timeText()),
                      N::auftrdate.to((*order)[Cauftrag::datum]), N::pflege.to((*order)[Cauftrag::pflege])});
    // Without a customer row the purchase is still made, just without name and date of birth.
    if (customer) {
      purchase_.assign({N::name.to(joinFilled({(*customer)[Stamm::name], (*customer)[Stamm::vorname]})),
                        N::gebdat.to((*customer)[Stamm::gebdat])});
    }
    return true;
  }

  /// The lens choice works on the stored repurchase.
  void chooseLenses() {
    if (!Save()) return;
    // Read after saving, so that a number given while storing is the one passed on.
    const qint64 number = purchase_[N::kauf_nr];
    DoForm(windows::prtlinse, {number, 2});
    // Brings in what the lens choice stored, so that the fields do not go on showing the values
    // from before it.
    purchase_.requery();
  }

  bool Save() override {
    Transaction transaction{session()};
    purchase_.newtableupdate();
    transaction.commit();
    return true;
  }

  // Drops the pending edits and then lets the window go. A purchase that the lens choice has
  // already saved stays stored, since only edits made after that are still pending.
  void tsback() override {
    Restore();
    Release();
  }

  windows::RepurchaseArguments arguments_;
  Cursor<Prtnachk> purchase_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::RepurchaseWindow, windows::prtnachknew,
                [] { return windows::RepurchaseArguments{.kd_nr = 100001, .lf_nr = 1000001}; });
