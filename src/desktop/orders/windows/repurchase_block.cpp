/*
 * Shows the repurchases of the current order in a grid, newest first, and for certain firms a row
 * of buttons for the delivery months. Activating a row opens that purchase, while a right click or
 * the button beside the grid offers the menu. showOrder() points the cursor and the stored months
 * at the order now shown; the buttons take their highlight from those months.
 */
#include "desktop/orders/windows/repurchase_block.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/variants.h"
#include "desktop/orders/windows/repurchase_menu.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/grid.h"

namespace desktop {

RepurchaseBlock::RepurchaseBlock(Desktop& desk)
    : Block(desk, "contNachkauf1"),
      purchases_(desk.session.newCursor<Prtnachk>(Prtnachk::lf_nr == desk.order().lf_nr)) {
  using P = Prtnachk;
  purchases_.sortBy({P::kaufdat.descending()});
  const auto lenses = [](const Record& row) {
    return "R: " + row[P::bez_r].trimmed() + " L: " + row[P::bez_l].trimmed();
  };
  auto* list = new Grid("grdnachkauf", purchases_,
                        {{.caption = "Datum", .field = P::kaufdat},
                         {.caption = "Bez.Dat.", .field = P::datum},
                         {.caption = "Zahlart", .field = P::zahlart, .chars = 10},
                         {.caption = "Bonnum", .field = P::bonnum, .chars = 10},
                         {.caption = "vonwo", .field = P::vonwo, .chars = 8},
                         {.caption = "Linsen", .value = lenses, .chars = 30, .stretch = true}});
  list->onActivated([this, &desk] {
    // An empty list has no current row whose number could be passed on.
    if (!purchases_.eof())
      desk.opener.oappdoform(windows::prtnachknew, {desk.kd_nr(), desk.order().lf_nr, purchases_[P::kauf_nr]});
  });
  const auto offerMenu = [this, &desk] { offerRepurchaseMenu(desk, purchases_[P::kauf_nr]); };
  list->onRightClick([offerMenu](int) { offerMenu(); });
  auto* more = ui::iconButton("cmdNachkauf", "three-dots-vertical", "Nachkauf anlegen, bearbeiten, löschen", offerMenu);
  list->setVisibleRows(3)->setEmptyText("Keine Nachkäufe zu diesem Auftrag");
  setContent(ui::column({ui::grow(ui::row({ui::grow(list), ui::column({more})}, 3)),
                         isFirm("DESMARK", "TIMRO", "BREMORA") ? monthButtons() : nullptr},
                        3));
}

// Builds a button for each month, named cmd1 to cmd12, followed by the care field of the order.
QWidget* RepurchaseBlock::monthButtons() {
  std::vector<ui::Item> line{"Lieferung im"};
  for (int month = 1; month <= 12; ++month) {
    const auto toggle = [this, month] {
      contactlenses::monatscheck(desk.session, desk.cauftrag.row(), month);
      // The rule changes the stored months, not the copy in months_. Without reading it again the
      // highlight would still show the state before the click.
      showOrder();
    };
    line.push_back(
        smallButton("cmd" + QString::number(month), monthName(month).left(3), toggle)->highlightedWhen([this, month] {
          return contactlenses::isDeliveryMonth(months_, month);
        }));
  }
  line.insert(line.end(), {ui::space(8), "Pflege", wideBox(desk.cauftrag, Cauftrag::pflege)});
  return ui::row(line, 3);
}

void RepurchaseBlock::showOrder() {
  // The condition given in the constructor holds the number of the order shown at that time, so it
  // has to be replaced for each order.
  purchases_.setFilter(Prtnachk::lf_nr == desk.order().lf_nr);
  // An order without a row of months gets an empty one, so that no months remain from the previous
  // order.
  months_ = desk.session.find<Abomonth>(Abomonth::lf_nr == desk.order().lf_nr).value_or(Row<Abomonth>());
}

}  // namespace desktop
