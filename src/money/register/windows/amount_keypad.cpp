/*
 * Builds an amount digit by digit and reports it after each digit or separator key. The keys stay
 * disabled until `begin()`, which only marks the old amount as due; `press()` drops it at the next
 * key.
 */
#include "money/register/windows/amount_keypad.h"

#include "core/numbers.h"
#include "frame/ui.h"
#include "money/register/windows/touch.h"

namespace money {

AmountKeypad::AmountKeypad(std::function<void(Decimal)> entered, const std::function<void()>& cleared)
    : entered_(std::move(entered)) {
  std::vector<QWidget*> keys;
  const auto add = [&](const QString& name, const QString& caption, std::function<void()> action) {
    Button* key = touchButton(name, caption, std::move(action))->enabledWhen([this] { return active_; });
    key->setFocusPolicy(Qt::NoFocus);
    enlarge(key, 18);
    keys.push_back(key);
    return key;
  };
  for (const int digit : {7, 8, 9, 4, 5, 6, 1, 2, 3, 0}) {
    add(QString("cmd%1").arg(digit), QString::number(digit), [this, digit] { press([&] { addDigit(digit); }); });
  }
  // A second separator keeps the place already reached.
  add("cmdPoint", decimalSeparator(), [this] { press([this] { place_ = place_.value_or(0.1_dec); }); });
  add("cmdback", "<-", [this, cleared] {
    begin();
    cleared();
  })->tip("Betrag löschen");
  ui::fill(this, ui::grow(buttonGrid(3, keys)));
}

void AmountKeypad::press(const std::function<void()>& change) {
  if (std::exchange(fresh_, false)) {
    amount_ = 0;
    place_.reset();
  }
  change();
  entered_(amount_);
}

void AmountKeypad::addDigit(int digit) {
  constexpr int tooMuch = 100'000;
  if (!place_) {
    // After 1234 a 5 gives 12345; a further digit is ignored, since 123450 is over the limit.
    // After the separator, 3 and 4 add 0.3 and 0.04, and a third decimal is ignored.
    if (amount_ * 10 < tooMuch) amount_ = amount_ * 10 + digit;
  } else if (*place_ >= 0.01_dec) {
    amount_ += *place_ * digit;
    *place_ /= 10;
  }
}

}  // namespace money
