#pragma once

#include "frame/ui.h"
#include "money/register/rules/receipt.h"

namespace money {

/// What the payment dialog asks about an order that is handed over: the claim against the insurer, the list of active
/// orders and the workshop. It shows only what the order has.
class HandOverPanel : public QWidget {
 public:
  /// `resume` returns to the amount given.
  HandOverPanel(const Session& session, OrderRef order, const HandOver& start, std::function<void()> resume);

  bool isEmpty() const { return empty_; }
  HandOver handOver() const;

 private:
  struct PairControls {
    CheckBox* remove = nullptr;
    ComboBox* workshop = nullptr;
    TextBox* code = nullptr;
  };

  QWidget* claim(const HandOver::Claim& start);
  QWidget* slot(Pair pair);
  QWidget* workshop(Pair pair);

  const Session& session_;
  OrderRef order_;
  HandOver start_;
  std::function<void()> resume_;
  bool empty_ = true;
  CheckBox *enter_ = nullptr, *toBilling_ = nullptr;
  ComboBox *status_ = nullptr, *month_ = nullptr, *year_ = nullptr;
  TextBox* date_ = nullptr;
  std::map<Pair, PairControls> pairs_;
};

}  // namespace money
