#pragma once

#include <QWidget>

#include "core/decimal.h"

namespace money {

/// The keys on the screen with which the amount given is entered.
class AmountKeypad : public QWidget {
 public:
  /// `entered` hears the amount after each key, `cleared` the key that starts over.
  AmountKeypad(std::function<void(Decimal)> entered, const std::function<void()>& cleared);

  /// Frees the keys; the next one begins a new amount.
  void begin() { active_ = fresh_ = true; }

 private:
  /// Drops the amount when a new one is due, makes the change and tells the listener.
  void press(const std::function<void()>& change);
  void addDigit(int digit);

  std::function<void(Decimal)> entered_;
  Decimal amount_;
  /// The worth of the next decimal; nothing before the separator.
  std::optional<Decimal> place_;
  bool active_ = false;
  bool fresh_ = true;
};

}  // namespace money
