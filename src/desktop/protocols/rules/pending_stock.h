#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"

namespace desktop {

/// The stock lenses that the protocol window has taken into its pending records and books out when it stores them.
/// Each side of a record books the article that stands there at that moment, once: taking another number replaces the
/// booking, taking back the number that the record has stored drops it.
class PendingStock {
 public:
  struct Booking {
    QString table;
    qint64 recno = 0;
    Side side = Side::Right;
    qint64 art_nr = 0;
    qint64 pieces = 0;
  };

  /// `stored` is the number that the record's side has in the table.
  void take(const Booking& booking, qint64 stored);
  const std::vector<Booking>& pending() const { return bookings_; }
  /// Takes the pieces out of the stock as it is now, not below 0, inside the caller's transaction.
  void bookAll(Session& session) const;
  void clear() { bookings_.clear(); }

 private:
  std::vector<Booking> bookings_;
};

}  // namespace desktop
