/*
 * Keeps a registry that control files fill through ORDER_SLOT during static initialisation, and
 * builds a place's controls from it when a page asks.
 */
#include "desktop/orders/windows/order_slots.h"

namespace desktop {
namespace {

std::multimap<Slot, SlotFiller>& fillers() {
  // Made on first use, so it exists whichever file registers first.
  static std::multimap<Slot, SlotFiller> registered;
  return registered;
}

}  // namespace

bool registerSlotFiller(Slot slot, SlotFiller filler) {
  fillers().emplace(slot, std::move(filler));
  return true;
}

QWidget* makeSlot(Slot slot, Desktop& desk, SlotPlace place) {
  std::vector<ui::Item> controls;
  for (const auto& [filled, filler] : fillers()) {
    if (QWidget* control = filled == slot ? filler(desk, place) : nullptr) controls.push_back(control);
  }
  if (controls.empty()) return nullptr;
  return controls.size() == 1 ? controls.front().widget : ui::row(controls, 4);
}

}  // namespace desktop
