#include "desktop/orders/windows/order_page.h"

#include "accounts/positions/rules/active_slots.h"
#include "core/text.h"
#include "data/tables/optics/prtrefday.h"
#include "desktop/orders/windows/claim_block.h"
#include "desktop/orders/windows/head_block.h"
#include "desktop/orders/windows/memo_block.h"
#include "desktop/orders/windows/payment_block.h"
#include "desktop/orders/windows/price_block.h"
#include "desktop/shell/windows/shown_when.h"
#include "frame/contracts/accounts.h"

namespace desktop {

OrderPage::OrderPage(Desktop& desk, OrderKind kind, const Names& names, QWidget* panel)
    : PanelPage(panel), desk(desk), pages(new LowerPages(names.lowerPages)), kind_(kind), names_(names) {
  setObjectName(names.page);
  desk.aboutToSave.listen(this, [&desk, kind] {
    if (desk.kind() == kind) accounts::passChangesToSlot(desk.session, kind, desk.head().record());
  });
}

void OrderPage::arrange(const std::vector<Block*>& blocks, const QString& firstTab, QWidget* firstPage) {
  head_ = new HeadBlock(desk, names_.head, kind_);
  auto* payment = new PaymentBlock(desk, names_.payment, kind_);
  auto* claims = new ClaimBlock(desk);
  auto* prices = new PriceBlock(desk, names_.prices, kind_);
  blocks_ = blocks;
  blocks_.insert(blocks_.end(), {payment, claims, prices});

  pages->add(firstTab, firstPage);
  pages->addLater(names_.memoTab, [this] { return new MemoBlock(desk, kind_); });
  pages->setCornerWidget(buttons());
  ui::track(pages, [this, order = Cursor<OrderHead>(desk.session.fileselect(orderTable(kind_)))] {
    pages->mark(memoPage, !isBlank(order[OrderHead::bem]), markerColour(order[OrderHead::xmem]));
  });

  std::vector<ui::Item> upperBlocks{head_};
  upperBlocks.insert(upperBlocks.end(), blocks.begin(), blocks.end());
  QWidget* upper = ui::column(upperBlocks, 3);
  QWidget* right = ui::column({claims, ui::grow(prices)}, 3);
  ui::fill(this, ui::row({ui::grow(ui::column({upper, ui::grow(pages), payment}, 3), 23), ui::grow(right, 10)}, 4));

  // On the hearing-aid page it is the audiograms that get the room.
  std::vector<QWidget*> givingWay{payment, right};
  if (kind_ == OrderKind::HearingAids) givingWay.push_back(upper);
  for (QWidget* widget : givingWay) shownWhen(widget, [this] { return !enlarged_; });
}

QWidget* OrderPage::buttons() {
  Button* positions = smallButton("cmdPositionen", "Positionen", [this] {
    desk.opener.oappdoform(windows::konto, {desk.order(), &desk.session});
  });
  Button* enlarge = smallIconButton("cmdGross", "arrows-angle-expand", "Auftragsdaten vergrößern oder verkleinern",
                                    [this] { enlarged_ = !enlarged_; });
  ui::track(enlarge,
            [this, enlarge] { enlarge->withIcon(enlarged_ ? "arrows-angle-contract" : "arrows-angle-expand"); });
  positions->withIcon("list-ul")->tip("Zubehör und weitere Positionen des Auftrags");
  return ui::named(names_.buttons, ui::row({makeSlot(Slot::PageButtons, desk, {kind_}), positions, enlarge}, 4));
}

void OrderPage::showOrder(bool isAnother) {
  const BlockColours colours = showcolor(desk.session, kind_, desk.head().row());
  head_->setColour(colours.head);
  prepare(isAnother, colours);
  for (Block* block : blocks_) block->showOrder();
  pages->showOrder();
}

QWidget* OrderPage::firstField() const { return head_->firstField(); }

bool OrderPage::hasRefractions() const {
  return desk.session.rows<Prtrefday>(Prtrefday::kd_nr == desk.kd_nr()).exists();
}

}  // namespace desktop
