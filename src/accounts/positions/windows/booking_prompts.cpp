/*
 * Puts the questions that go with a stock booking: whether an article leaves the stock, and how
 * many pieces.
 */
#include "accounts/positions/windows/booking_prompts.h"

#include "frame/dialogs/prompts.h"
#include "frame/message_box.h"

namespace accounts {

bool confirmBooking(const QString& name) { return confirm(DELIVERARTIK1_LOC + name + DELIVERARTIK2_LOC); }

std::optional<qint64> askQuantity() {
  while (const auto quantity = dnumhol("Stückzahl eingeben!", 1)) {
    // Zero or less warns and asks again; only cancelling ends the loop without a number.
    if (*quantity >= 1) return quantity->toInt();
    warn("Die Stückzahl muss mindestens 1 sein.");
  }
  return {};
}

}  // namespace accounts
