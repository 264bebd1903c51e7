/*
 * Lists a customer's repurchases in a modal window and opens the chosen one. A cursor limited to
 * the customer number feeds the grid. Activating a row hands its order and purchase numbers to the
 * repurchase window, and afterwards the cursor is queried again so that the list shows what was
 * changed there.
 */
#include "data/tables/contactlenses/prtnachk.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

using N = Prtnachk;

/// All repurchases of a customer, newest first.
class RepurchaseListWindow : public Form {
 public:
  explicit RepurchaseListWindow(const windows::ContactLensOrderArguments& arguments)
      : Form({.name = "wNachkUsicht", .caption = "Übersicht aller Nachkäufe", .modal = true}),
        kd_nr_(arguments.kd_nr),
        purchases_(session().newCursor<Prtnachk>(N::kd_nr == arguments.kd_nr)) {
    // The time decides between purchases of the same day.
    purchases_.sortBy({N::kaufdat.descending(), N::uhrzeit.descending()});
    // A side without a lens keeps its label: "Soft" on the right and nothing on the left reads "R:
    // Soft L: ".
    const auto lenses = [](const Record& row) {
      return "R: " + row[N::bez_r].trimmed() + " L: " + row[N::bez_l].trimmed();
    };
    auto* list = new Grid("grdNachkauf", purchases_,
                          {{.caption = "Datum", .field = N::kaufdat},
                           {.caption = "Auftrag", .field = N::lf_nr},
                           {.caption = "Linsen", .value = lenses, .chars = 40, .stretch = true},
                           {.caption = "Stk. R", .field = N::stk_r, .blankZero = true},
                           {.caption = "Stk. L", .field = N::stk_l, .blankZero = true},
                           {.caption = "Bez.Dat.", .field = N::datum},
                           {.caption = "Zahlart", .field = N::zahlart, .chars = 10}});
    list->setEmptyText("Keine Nachkäufe");
    list->onActivated([this] {
      // An empty list has no current row to take the numbers from.
      if (purchases_.eof()) return;
      // A purchase number above 0 makes the other window look up this stored row instead of
      // starting a new purchase.
      DoForm(windows::prtnachknew, {kd_nr_, purchases_[N::lf_nr], purchases_[N::kauf_nr]});
      purchases_.requery();
    });
    setContent(list);
    setbuttons({{Cmd::Close, "schließen"}});
  }

 private:
  qint64 kd_nr_;
  Cursor<Prtnachk> purchases_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::RepurchaseListWindow, windows::nachkusicht,
                [] { return windows::ContactLensOrderArguments{.kd_nr = 100001}; });
