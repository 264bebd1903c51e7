#pragma once

#include <QWidget>

#include "customers/search/rules/order_summary.h"

class Label;

namespace customers {

/// A customer's newest orders as a cascade of index cards.
class OrderCards : public QWidget {
 public:
  /// `chosen` gets the order of a card that is double-clicked.
  explicit OrderCards(const std::function<void(OrderRef)>& chosen);

  void showauftrag(CustomerOrders orders);
  OrderRef newest() const { return orders_.newest.empty() ? OrderRef() : orders_.newest.front().order; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Card;

  CustomerOrders orders_;
  QWidget* content_ = nullptr;
  std::vector<Card*> cards_;
  Label* further_;
};

}  // namespace customers
