#pragma once

#include "core/decimal.h"

namespace staff {

/// A span of hours, which the staff's lists show in clock notation: 3.30 is 3 hours 30 minutes, −0.30 is half an hour
/// short. It is kept in whole minutes, so sums and differences never need the notation's odd carries.
class ClockHours {
 public:
  constexpr ClockHours() = default;
  static constexpr ClockHours fromMinutes(qint64 minutes) { return ClockHours(minutes); }

  constexpr qint64 minutes() const { return minutes_; }
  /// 210 minutes are 3.30.
  Decimal clockNotation() const;
  /// 210 minutes are 3.50 hours, to the hundredth, halves away from zero.
  Decimal decimalHours() const;

  friend constexpr ClockHours operator+(ClockHours a, ClockHours b) { return ClockHours(a.minutes_ + b.minutes_); }
  friend constexpr ClockHours operator-(ClockHours a, ClockHours b) { return ClockHours(a.minutes_ - b.minutes_); }
  friend constexpr auto operator<=>(const ClockHours&, const ClockHours&) = default;

 private:
  constexpr explicit ClockHours(qint64 minutes) : minutes_(minutes) {}

  qint64 minutes_ = 0;
};

}  // namespace staff
