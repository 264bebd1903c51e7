#pragma once

#include <QTimer>

#include "accounts/prices/rules/order_totals.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/stock/wgruppen.h"
#include "desktop/orders/windows/block.h"

namespace desktop {

/// The price lines of an order of any kind, with totals that follow every change of a price in whichever block.
class PriceBlock : public Block {
 public:
  PriceBlock(Desktop& desk, const QString& name, OrderKind kind);

  void showOrder() override { preisberech(); }

 private:
  using Line = std::vector<ui::Item>;

  std::vector<Line> goodsLines();
  Line chargeLine(const ChargeFields& charge, const Rows<Wgruppen>& groups);
  QWidget* discountPercentage();
  Label* total(const QString& name, Label::Look look, std::function<Decimal()> amount);
  void takeGroup(const ChargeFields& charge);
  void preisberech();
  accounts::OrderTotals totals() const { return accounts::orderTotals(kind_, charges_.record()); }

  OrderKind kind_;
  Cursor<OrderCharges> charges_;
  /// Ticked, the percentage stands and the discount follows it.
  CheckBox* keepsPercentage_ = ui::checkInput("checkNachlass", "%");
  TextBox* percentage_ = ui::numberInput("txtNachproz");
  TextBox* lastAmount_ = nullptr;
  bool calculating_ = false;
  /// Rebuilds the account positions once all fields of a change have been set.
  QTimer rebuild_;
};

}  // namespace desktop
