#pragma once

#include "desktop/orders/windows/order_slots.h"

namespace desktop {

/// The notebook in the lower half of an order page. Its tabs tell by a mark and a colour which pages have content.
class LowerPages : public Pages {
 public:
  explicit LowerPages(const QString& name);

  void add(const QString& caption, QWidget* page);
  /// A page that is made when it first comes to the front.
  void addLater(const QString& caption, std::function<QWidget*()> make);
  /// One that another topic fills.
  void addSlot(const QString& caption, Slot slot, Desktop& desk, OrderKind kind);

  /// Lets the page in front fetch the shown order; the others do when they come there.
  void showOrder();
  /// Brings the page to the front while the order is being shown: it fetches the order with the others, by
  /// `showOrder`, and not once more as it comes to the front.
  void turnTo(int page);
  /// A page with content gets " !" and a green tab, unless `colour` is valid.
  void mark(int page, bool hasContent, const QColor& colour = {});
  QColor tabColour(int page) const;

 private:
  std::map<int, std::function<QWidget*()>> unmade_;
  bool turning_ = false;
};

/// The slot's controls, or a note that they are missing.
QWidget* slotOrNote(Slot slot, Desktop& desk, OrderKind kind);

}  // namespace desktop
