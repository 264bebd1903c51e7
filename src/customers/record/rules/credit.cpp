/*
 * Keeps a customer's credit as bookings in `Guthaben`; the balance is summed from them each time.
 */
#include "customers/record/rules/credit.h"

#include "core/error.h"
#include "core/numbers.h"
#include "data/current_branch.h"
#include "data/tables/accounts/guthaben.h"

namespace customers {

std::optional<Decimal> creditBalance(const Session& session, qint64 kd_nr) {
  const auto bookings = session.rows<Guthaben>(Guthaben::kd_nr == kd_nr);
  // Tells a customer without bookings from one whose credit is used up, who gets 0.
  if (!bookings.exists()) return std::nullopt;
  return bookings.sum(Guthaben::gutplus) - bookings.sum(Guthaben::gutminus);
}

void bookCredit(Session& session, qint64 kd_nr, CreditBooking booking, Decimal amount, const QString& text) {
  if (amount <= 0) throw Refusal("Bitte einen Betrag über 0 eingeben.");
  Transaction transaction{session};
  // A customer's credit is checked and booked on one workstation at a time, so that it is never used twice.
  transaction.lock(topicOf<Guthaben>(), kd_nr);
  const Decimal balance = creditBalance(session, kd_nr).value_or(0);
  // The whole balance may be used: of 50.00, a use of 50.00 passes and 50.01 is refused.
  if (booking == CreditBooking::Use && amount > balance) {
    throw Refusal("Das Guthaben beträgt nur " + formatMoney(balance) + ".");
  }
  // The amount is positive either way; the column alone tells a grant from a use.
  const auto column = booking == CreditBooking::Grant ? Guthaben::gutplus : Guthaben::gutminus;
  session.insert(Row<Guthaben>{Guthaben::kd_nr.to(kd_nr), column.to(amount), Guthaben::filiale.to(currentBranch()),
                               Guthaben::text.to(text)});
  transaction.commit();
}

}  // namespace customers
