#include "desktop/orders/windows/repurchase_block.h"

#include "contactlenses/orders/rules/order_lenses.h"
#include "core/variants.h"
#include "desktop/orders/windows/repurchase_menu.h"
#include "frame/controls/grid.h"

namespace desktop {

RepurchaseBlock::RepurchaseBlock(Desktop& desk)
    : Block(desk, "contNachkauf1"),
      purchases_(desk.session.newCursor<Prtnachk>(Prtnachk::lf_nr == desk.order().lf_nr)) {
  using P = Prtnachk;
  purchases_.sortBy({P::kaufdat.descending()});
  const auto amount = [](const Record& row) { return row[P::pr_cl_r] + row[P::pr_cl_l] - row[P::pr_nachl]; };
  auto* list = new Grid("grdnachkauf", purchases_,
                        {{.caption = "Datum", .field = P::kaufdat},
                         {.caption = "Stück", .field = P::stk_r, .blankZero = true},
                         {.caption = "Linse rechts", .field = P::bez_r, .chars = 18, .stretch = true},
                         {.caption = "Stück", .field = P::stk_l, .blankZero = true},
                         {.caption = "Linse links", .field = P::bez_l, .chars = 18, .stretch = true},
                         {.caption = "Betrag", .value = amount, .chars = 9},
                         {.caption = "bezahlt am", .field = P::datum},
                         {.caption = "Zahlart", .field = P::zahlart, .chars = 10}});
  const auto offerMenu = [this, &desk] { offerRepurchaseMenu(desk, purchases_[P::kauf_nr]); };
  list->onRightClick([offerMenu](int) { offerMenu(); });
  auto* more = ui::iconButton("cmdNachkauf", "three-dots-vertical", "Nachkauf anlegen, bearbeiten, löschen", offerMenu);
  list->setVisibleRows(3)->setEmptyText("Keine Nachkäufe zu diesem Auftrag");
  setContent(ui::column({ui::grow(ui::row({ui::grow(list), ui::column({more})}, 3)),
                         isFirm("DESMARK", "TIMRO", "BREMORA") ? monthButtons() : nullptr},
                        3));
}

QWidget* RepurchaseBlock::monthButtons() {
  std::vector<ui::Item> line{"Lieferung im"};
  for (int month = 1; month <= 12; ++month) {
    const auto toggle = [this, month] {
      contactlenses::monatscheck(desk.session, desk.cauftrag.row(), month);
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
  purchases_.setFilter(Prtnachk::lf_nr == desk.order().lf_nr);
  months_ = desk.session.find<Abomonth>(Abomonth::lf_nr == desk.order().lf_nr).value_or(Row<Abomonth>());
}

}  // namespace desktop
