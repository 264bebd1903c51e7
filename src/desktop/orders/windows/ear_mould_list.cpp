/*
 * Lists laboratory orders of the shown order or, with the box checked, of its customer, and offers
 * commands on the selected one. A single cursor, `orders_`, feeds the grid and the commands, so
 * the filter and position set by `showOrder` decide what they work on. Removing a record first
 * saves an order being edited and ends by refreshing the form.
 */
#include "desktop/orders/windows/ear_mould_list.h"

#include "frame/contracts/hearing.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/pick_list.h"
#include "hearing/orders/rules/order_ear_moulds.h"

namespace desktop {
namespace {

std::vector<GridColumn> columns() {
  return {{.caption = "Datum", .field = Otofax::datum},
          {.caption = "Hg.Nr. rechts", .field = Otofax::otoid_r, .chars = 13},
          {.caption = "Otoiplastik rechts", .field = Otofax::se_bezr, .chars = 20, .stretch = true},
          {.caption = "Hg.Nr. links", .field = Otofax::otoid_l, .chars = 13},
          {.caption = "Otoplastik links", .field = Otofax::se_bezl, .chars = 20, .stretch = true}};
}

}  // namespace

// The cursor starts with a condition that no record meets, so the grid is empty until `showOrder`
// sets the first filter.
EarMouldList::EarMouldList(Desktop& desk)
    : Block(desk, "contotoliste", Locking::ByControl), orders_(desk.session.newCursor<Otofax>(Condition::never())) {
  auto* list = new Grid("grdotoplastiken", orders_, columns());
  list->setVisibleRows(3)->setEmptyText("Keine Otoplastiken bestellt");
  list->onActivated([this] { view(); })->onRightClick([this](int) { custpopotoplastik(); });
  ofCustomer_->tip("Alle Otoplastiken des Kunden zeigen")->onChange([this] { showOrder(); });
  const auto button = [this](const QString& name, const QString& caption, void (EarMouldList::*action)()) {
    // The commands read the record under the cursor without testing it, so the buttons are enabled
    // only while there is one.
    return ui::button(name, caption, [this, action] { (this->*action)(); })->enabledWhen([this] {
      return !orders_.eof();
    });
  };
  setContent(ui::row({ui::grow(list), ui::column({ofCustomer_, button("cmdhg02", "ansehen", &EarMouldList::view),
                                                  button("cmdhg03", "ändern", &EarMouldList::change),
                                                  button("cmdhg04", "löschen", &EarMouldList::remove)},
                                                 4)}));
}

void EarMouldList::showOrder() {
  const bool all = ofCustomer_->isChecked();
  ofCustomer_->setText(all ? "Kundendaten" : "Auftragsdaten");
  // Read before the filter changes, as that may move the cursor. The same record is then sought in
  // the new selection, and the first one is taken if it is not there.
  const qint64 selected = orders_[Otofax::recid];
  orders_.setFilter(all ? Otofax::kd_nr == desk.kd_nr() : Otofax::olf_nr == desk.order().lf_nr);
  if (!orders_.locate(Otofax::recid == selected)) orders_.first();
}

void EarMouldList::view() { DoForm(windows::otoview, {orders_[Otofax::recid]}); }

void EarMouldList::change() { orderEarMoulds(desk, orders_[Otofax::recid]); }

void EarMouldList::remove() {
  // Kept before saving, so that the deletion does not depend on where the cursor stands
  // afterwards. A save that fails ends the command with nothing removed.
  const qint64 recid = orders_[Otofax::recid];
  // The ear-mould block may hold changes of this very record.
  if (desk.editsOrder() && !desk.editing.save()) return;
  desk.session.rows<Otofax>(Otofax::recid == recid).remove();
  desk.navigation.refreshform();
}

void EarMouldList::custpopotoplastik() {
  if (orders_.eof()) return;
  // Holds the recid and not the row: the record is sought afresh when the command runs, and
  // nothing is copied if it is gone.
  const auto copy = [this, recid = orders_[Otofax::recid]] {
    whileEditing(desk, [&] {
      if (const auto row = desk.session.find<Otofax>(Otofax::recid == recid))
        hearing::saveototoauftrag(desk.hgauftr, *row);
      desk.editing.save();
    });
  };
  // The second entry opens a browser on a cursor of its own without a condition, so it is not
  // limited to this order or customer.
  popup({{"In Auftrag kopieren und als Auftragsotoplastik markieren", copy},
         {"In Bestellung aufnehmen",
          [this] { showbrowser(desk.session.newCursor<Otofax>(), columns(), "Otoplastikbestellungen"); }}});
}

}  // namespace desktop
