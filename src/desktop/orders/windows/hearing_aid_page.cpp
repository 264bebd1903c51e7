/*
 * Puts the hearing-aid page together from the device and ear-mould blocks, the audiogram and a
 * list of laboratory orders that is made only when its tab is opened. `prepare` then colours the
 * two blocks and, for another order, adjusts the memo mark and the page in front.
 */
#include "core/settings.h"
#include "core/text.h"
#include "desktop/orders/windows/audiogram_block.h"
#include "desktop/orders/windows/device_block.h"
#include "desktop/orders/windows/ear_mould_block.h"
#include "desktop/orders/windows/ear_mould_list.h"
#include "desktop/orders/windows/order_page.h"

namespace desktop {
namespace {

class HearingAidPage : public OrderPage {
 public:
  HearingAidPage(Desktop& desk, QWidget* panel)
      : OrderPage(
            desk, OrderKind::HearingAids,
            {"pageHgauftr", "contbrhg11", "pgfHgMemo", "Memo-Hörgeräte", "contbrhg121", "contbrhg31", "contpreishg1"},
            panel),
        devices_(new DeviceBlock(desk)),
        moulds_(new EarMouldBlock(desk)) {
    arrange({devices_, moulds_}, "Audiogrammdaten", new AudiogramBlock(desk));
    pages->addLater("Otoplastiken", [&desk] { return new EarMouldList(desk); });
    const int terminal = oSettingSeek(&Settings::ZizoTerminal);
    // Any stored value other than 1 or 2 is replaced by 1.
    if (terminal != 1 && terminal != 2) oSettings.store(&Settings::ZizoTerminal, 1);
  }

 private:
  void prepare(bool isAnother, const BlockColours& colours) override {
    devices_->setColour(colours.first);
    moulds_->setColour(colours.second);
    if (!isAnother) return;
    // A memo text whose mark is still 0 is raised to 1; higher marks stay.
    if (!isBlank(desk.hgauftr[Hgauftr::bem]) && desk.hgauftr[Hgauftr::xmem] == 0) desk.hgauftr.set(Hgauftr::xmem, 1);
    // `exchange` stores the new customer and returns the previous one, so the notebook goes back
    // to its first page only when the customer changes, not between orders of the same customer.
    if (std::exchange(customer_, desk.kd_nr()) != desk.kd_nr()) pages->turnTo(0);
  }

  DeviceBlock* devices_;
  EarMouldBlock* moulds_;
  qint64 customer_ = 0;
};

}  // namespace

PanelPage* makeHearingAidPage(Desktop& desk, QWidget* panel) { return new HearingAidPage(desk, panel); }

}  // namespace desktop
