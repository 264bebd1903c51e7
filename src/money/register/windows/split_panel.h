#pragma once

#include "frame/ui.h"
#include "money/register/rules/receipt.h"

namespace money {

/// Shares an amount among up to three payment kinds.
class SplitPanel : public QWidget {
 public:
  SplitPanel(Decimal amount, const QStringList& kinds);

  /// The rows with an amount; a Refusal when one has no kind.
  std::vector<PaymentShare> shares() const;
  void setShares(const std::vector<PaymentShare>& shares);

 private:
  struct Line {
    ComboBox* kind = nullptr;
    TextBox* amount = nullptr;
  };

  Decimal rest() const;

  Decimal amount_;
  std::array<Line, 3> lines_;
};

}  // namespace money
