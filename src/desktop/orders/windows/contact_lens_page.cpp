/*
 * Puts together the page of a contact-lens order from the lens table, the refraction values and
 * further tabs for refractions, repurchases and care. The constructor fixes the order of the tabs,
 * and prepare then colours the blocks and marks the tabs for the order shown. The class stays
 * private to this unit; makeContactLensPage hands it out as a plain PanelPage.
 */
#include "contactlenses/orders/rules/order_lenses.h"
#include "core/text.h"
#include "core/variants.h"
#include "desktop/orders/windows/care_block.h"
#include "desktop/orders/windows/contact_lens_block.h"
#include "desktop/orders/windows/order_page.h"
#include "desktop/orders/windows/refraction_block.h"
#include "desktop/orders/windows/repurchase_block.h"

namespace desktop {
namespace {

class ContactLensPage : public OrderPage {
 public:
  ContactLensPage(Desktop& desk, QWidget* panel)
      : OrderPage(desk, OrderKind::ContactLenses,
                  {"pageCauftrag", "contbrlinsen1", "pgfLinseMemo", "Memo-Kontaktlinse(n)", "contbrcl121",
                   "contbrlinsen51", "contpreiscl1"},
                  panel),
        lenses_(new ContactLensBlock(desk)),
        refractions_(new RefractionBlock(desk)) {
    arrange({lenses_}, "Refraktionswerte", refractions_);
    pages->addSlot("Refraktionen", Slot::RefractionList, desk, OrderKind::ContactLenses);
    // Given as a factory, not as a finished block. The captured reference is to the desktop
    // itself, so it still holds after the constructor has returned.
    pages->addLater("Nachkäufe", [&desk] { return new RepurchaseBlock(desk); });
    pages->addLater("Pflege", [&desk] { return new CareBlock(desk); });
  }

 private:
  // These positions follow from the order in which the constructor adds the tabs. A tab inserted
  // before them shifts both numbers, and prepare would mark the wrong ones.
  static constexpr int refractionListPage = 2;
  static constexpr int repurchasePage = 3;

  void prepare(bool isAnother, const BlockColours& colours) override {
    contactlenses::linsencylinderset(desk.cauftrag);
    refractions_->setColour(colours.first);
    lenses_->setColour(colours.second);
    // The two texts are joined, so one filled field is enough to count as refracted.
    const bool isRefracted = !isBlank(desk.cauftrag[Cauftrag::ref_1] + desk.cauftrag[Cauftrag::ref_2]);
    pages->mark(0, false, isRefracted ? theme().gnColorGrey : QColor());
    pages->mark(refractionListPage, hasRefractions());
    pages->mark(repurchasePage, desk.session.rows<Prtnachk>(Prtnachk::lf_nr == desk.order().lf_nr).exists());
    // Tied to isAnother, so that preparing the same order again does not pull the user away from
    // the tab he has chosen.
    if (isAnother && isFirm("DESMARK", "BREMORA")) pages->turnTo(repurchasePage);
  }

  ContactLensBlock* lenses_;
  RefractionBlock* refractions_;
};

}  // namespace

PanelPage* makeContactLensPage(Desktop& desk, QWidget* panel) { return new ContactLensPage(desk, panel); }

}  // namespace desktop
