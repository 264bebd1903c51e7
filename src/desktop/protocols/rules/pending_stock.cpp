/*
 * Keeps at most one pending booking for each side of a record and books them all out on request.
 */
#include "desktop/protocols/rules/pending_stock.h"

#include "accounts/positions/rules/stock_bookings.h"
#include "customers/search/rules/repurchase.h"

namespace desktop {

void PendingStock::take(const Booking& booking, qint64 stored) {
  // The old booking goes first, so 0 or the stored number leaves none behind.
  std::erase_if(bookings_, [&](const Booking& each) {
    return each.table == booking.table && each.recno == booking.recno && each.side == booking.side;
  });
  if (booking.art_nr != 0 && booking.art_nr != stored) bookings_.push_back(booking);
}

// The list stays filled; without clear() a second call books again.
void PendingStock::bookAll(Session& session) const {
  for (const Booking& booking : bookings_) {
    if (booking.pieces <= 0) continue;
    const auto article = customers::prtseekartic(session, booking.art_nr);
    if (article) accounts::bookOut(session, *article, booking.pieces, accounts::Shortfall::StopsAtZero);
  }
}

}  // namespace desktop
