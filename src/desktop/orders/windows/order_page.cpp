/*
 * Builds the frame that the order pages share and drives how an order is shown in it. A derived
 * page calls arrange once, which makes the common blocks, places them beside the page's own and
 * keeps the list of those to refill. On each showing, showOrder colours the head, lets the derived
 * page prepare and then has the blocks and the lower pages fetch their data. The flag enlarged_ is
 * shared by the enlarge button, its icon and the visibility of the parts that give way.
 */
#include "desktop/orders/windows/order_page.h"

#include <QBoxLayout>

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
namespace {

/// An empty container that is already in its place, as `ui::row` or `ui::column` would make it.
QBoxLayout* placedBox(QBoxLayout* into, int share, QBoxLayout::Direction direction, int spacing) {
  // The parent is the widget that `into` is laid out in, so `into` must already be installed on
  // one. The returned layout is, and can serve as the next `into`.
  auto* widget = new QWidget(into->parentWidget());
  widget->setProperty("holdsCards", false);
  into->addWidget(widget, share);
  auto* layout = new QBoxLayout(direction, widget);
  layout->setContentsMargins({});
  layout->setSpacing(spacing);
  return layout;
}

}  // namespace

OrderPage::OrderPage(Desktop& desk, OrderKind kind, const Names& names, QWidget* panel)
    : PanelPage(panel), desk(desk), pages(new LowerPages(names.lowerPages)), kind_(kind), names_(names) {
  setObjectName(names.page);
  // Pages of other kinds may exist and hear the same event; the check lets only the page of the
  // shown order's kind act.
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
  // The memo must be added second: with the first tab at 0 it lands on memoPage, 1, which the mark
  // below uses.
  pages->addLater(names_.memoTab, [this] { return new MemoBlock(desk, kind_); });
  pages->setCornerWidget(buttons());
  ui::track(pages, [this, order = Cursor<OrderHead>(desk.session.fileselect(orderTable(kind_)))] {
    pages->mark(memoPage, !isBlank(order[OrderHead::bem]), markerColour(order[OrderHead::xmem]));
  });

  // The frame of the page is made in its place first, so that each block is moved only once, into its place: a
  // widget is styled anew for each container that it is moved into, with everything inside it.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins({});
  QBoxLayout* sides = placedBox(outer, 0, QBoxLayout::LeftToRight, 4);
  // Takes effect only while both sides are hidden.
  sides->setAlignment(Qt::AlignLeft);
  // Shares of 23 and 10 split 330 free pixels into 230 and 100, as far as minimum sizes allow.
  QBoxLayout* left = placedBox(sides, 23, QBoxLayout::TopToBottom, 3);
  QBoxLayout* right = placedBox(sides, 10, QBoxLayout::TopToBottom, 3);
  std::vector<ui::Item> upperBlocks{head_};
  upperBlocks.insert(upperBlocks.end(), blocks.begin(), blocks.end());
  QWidget* upper = ui::column(upperBlocks, 3);
  left->addWidget(upper);
  left->addWidget(pages, 1);
  left->addWidget(payment);
  right->addWidget(claims);
  right->addWidget(prices, 1);

  // On the hearing-aid page it is the audiograms that get the room.
  std::vector<QWidget*> givingWay{payment, right->parentWidget()};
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
  // Needs arrange to have run, since head_ is null before. The head gets only its colour here, as
  // it is not in blocks_.
  const BlockColours colours = showcolor(desk.categories(), kind_, desk.head().row());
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
