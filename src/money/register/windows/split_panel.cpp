/*
 * Builds three rows of kind and amount with a running remainder, and turns them into payment
 * shares and back. The controls themselves hold the state; only the amount to be shared is kept
 * beside them, and the remainder is worked out from both whenever it is needed.
 */
#include "money/register/windows/split_panel.h"

namespace money {

SplitPanel::SplitPanel(Decimal amount, const QStringList& kinds) : amount_(amount) {
  setObjectName("Contsplitbezahl1");
  std::vector<std::vector<ui::Item>> rows;
  for (Line& line : lines_) {
    const QString number = QString::number(rows.size() + 1);
    line.amount = ui::numberInput("txtTeilzahl" + number, 10)->blankZero();
    line.kind = ui::comboInput("comboZahlart" + number, textChoices(QStringList{""} + kinds));
    // The reference to line stays valid because lines_ is a fixed array in this object. With 100
    // to share and 60 in the first row, choosing a kind in the second fills in 40; an amount
    // already entered is kept.
    line.kind->onChange([this, &line] {
      if (line.amount->value().isEmpty()) line.amount->setValue(rest());
      line.amount->setFocus();
    });
    rows.push_back({"Teil " + number, line.kind, line.amount});
  }
  rows.push_back({"Rest", {}, ui::numberInput("txtRest", 10)->showing([this] { return rest(); })});
  ui::fill(this, ui::group("Splitzahlung", ui::row({ui::table(rows)})));
}

Decimal SplitPanel::rest() const {
  // An empty amount counts as 0, and sharing out too much makes the rest negative.
  Decimal rest = amount_;
  for (const Line& line : lines_) rest -= line.amount->value().toDecimal();
  return rest;
}

std::vector<PaymentShare> SplitPanel::shares() const {
  std::vector<PaymentShare> shares;
  for (const Line& line : lines_) {
    // A row without an amount is left out, even if a kind is chosen in it.
    if (line.amount->value().isEmpty()) continue;
    if (line.kind->value().isEmpty()) throw Refusal("Bitte zu jedem Teilbetrag eine Zahlart wählen.");
    shares.push_back({line.kind->value().toText(), line.amount->value().toDecimal()});
  }
  return shares;
}

void SplitPanel::setShares(const std::vector<PaymentShare>& shares) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Rows beyond the given shares get an empty share, so passing an empty list clears the panel.
    const PaymentShare share = i < shares.size() ? shares[i] : PaymentShare();
    lines_[i].kind->setValue(share.kind);
    lines_[i].amount->setValue(share.amount);
  }
}

}  // namespace money
