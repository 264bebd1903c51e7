/*
 * Builds the spectacles order page from a block for each of two pairs and a slot for refractions,
 * and picks the tab to open. prepare sets the values and colours and may turn the tab;
 * listSecondPair runs separately, from the signal before a save. Both work on the current row in
 * desk.auftrag.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "desktop/orders/windows/order_page.h"
#include "desktop/orders/windows/pair_block.h"
#include "optics/spectacles/rules/prescription.h"
#include "optics/spectacles/rules/second_pair_slot.h"

namespace desktop {
namespace {

class SpectaclePage : public OrderPage {
 public:
  SpectaclePage(Desktop& desk, QWidget* panel)
      : OrderPage(
            desk, OrderKind::Spectacles,
            {"pageAuftrag", "contbriauf1", "pgfBrille2", "Memo-Auftrag", "contbrbr121", "contbezahlt1", "contpreis1"},
            panel),
        first_(new PairBlock(desk, Pair::First)),
        second_(new PairBlock(desk, Pair::Second)) {
    arrange({first_}, "Brille 2", second_);
    pages->addSlot("Refraktion", Slot::RefractionList, desk, OrderKind::Spectacles);
    if (isFirm("FENTORIA")) pages->setTabEnabled(0, false);
    desk.aboutToSave.listen(this, [this] { listSecondPair(); });
  }

 private:
  void prepare(bool isAnother, const BlockColours& colours) override {
    optics::setvalues(desk.auftrag);
    first_->setColour(colours.first);
    second_->setColour(colours.second);
    pages->mark(2, hasRefractions());
    if (isAnother) pages->turnTo(startPage());
  }

  void listSecondPair() {
    const Row<Auftrag> order = desk.auftrag.row();
    // The row is asked which fields were changed, so this has to run before the save. Clearing
    // fer_naeh2 is a change too, but lists nothing because of the test below.
    const bool isChanged =
        order.isChanged(Auftrag::fer_naeh2) || order.isChanged(Auftrag::akbis2) || order.isChanged(Auftrag::glaser_2);
    if (isChanged && !isBlank(order[Auftrag::fer_naeh2])) optics::fillaktiv2(desk.session, order);
  }

  int startPage() const {
    // Comes first because the constructor disables tab 0 for this firm, and the next lines can
    // answer 0.
    if (isFirm("FENTORIA")) return memoPage;
    if (!isBlank(desk.auftrag[Auftrag::fer_naeh2]) || oSettings.showOrderMemo == 0) return 0;
    // A setting other than 0 or 1 keeps the current tab. With 1, a filled bem leads to the memo
    // page, except for two firms.
    if (oSettings.showOrderMemo != 1) return pages->currentIndex();
    return isBlank(desk.auftrag[Auftrag::bem]) || isFirm("QUORVEL", "JORVASK") ? 0 : memoPage;
  }

  PairBlock* first_;
  PairBlock* second_;
};

}  // namespace

PanelPage* makeSpectaclePage(Desktop& desk, QWidget* panel) { return new SpectaclePage(desk, panel); }

}  // namespace desktop
