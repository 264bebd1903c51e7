#pragma once

#include "data/tables/orders/side.h"
#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// The places in the order pages that other topics fill with controls of their own.
enum class Slot {
  HeadButtons,  // at the right end of the order's head; one line, about 100 wide
  FrameOrderLine,  // behind the frame of a pair; one line, about 110 wide
  LensOrderLine,  // behind the contact lens of a side; one line, about 150 wide
  PageButtons,  // beside the tabs of the lower pages; one line
  RefractionList,  // a lower page; made when it first comes to the front
  CustomerAccount  // on the page without an order
};

/// Which of the twins a slot belongs to.
struct SlotPlace {
  OrderKind kind = OrderKind::None;
  Pair pair = Pair::First;
  Side side = Side::Right;
};

/// Called when the page is built, which is during `orderShown` or later: a control fills itself at once and listens to
/// that event from then on. Null leaves the place empty.
using SlotFiller = std::function<QWidget*(Desktop& desk, SlotPlace place)>;

bool registerSlotFiller(Slot slot, SlotFiller filler);
/// The slot's controls side by side; null without any.
QWidget* makeSlot(Slot slot, Desktop& desk, SlotPlace place);

/// At the end of a control's file: `ORDER_SLOT(Slot::HeadButtons, [](Desktop& desk, SlotPlace) { return ...; });`
#define ORDER_SLOT(...) \
  [[maybe_unused]] static const bool ZELTO_JOIN(filled, __LINE__) = ::desktop::registerSlotFiller(__VA_ARGS__)

}  // namespace desktop
