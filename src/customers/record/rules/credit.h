#pragma once

#include "data/session.h"

namespace customers {

/// What has been credited to the customer and not used; nothing when he has no bookings.
std::optional<Decimal> creditBalance(const Session& session, qint64 kd_nr);

enum class CreditBooking { Grant, Use };
/// Refuses an amount that is not above 0, and the use of more than the balance.
void bookCredit(Session& session, qint64 kd_nr, CreditBooking booking, Decimal amount, const QString& text);

}  // namespace customers
