#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>

/// An exact number with six decimal places, for money, quantities and dioptres. Rounding is half away from zero.
/// Whole numbers convert by themselves, others are written `12.50_dec`. Overflow and division by zero throw Error.
class Decimal {
 public:
  static constexpr int maxPlaces = 6;
  static constexpr qint64 unitsPerOne = 1'000'000;

  constexpr Decimal() = default;
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr Decimal(I whole) : units_(checked(Wide(whole) * unitsPerOne)) {}

  static constexpr Decimal fromUnits(qint64 millionths) {
    Decimal result;
    result.units_ = millionths;
    return result;
  }
  static Decimal fromDouble(double value, int places = maxPlaces);
  /// Reads "-12.5", "12,5" or "1.234,50"; nothing when the text as a whole is no number.
  static std::optional<Decimal> parse(QStringView text);

  constexpr qint64 units() const { return units_; }
  constexpr bool isZero() const { return units_ == 0; }
  constexpr int sign() const { return (units_ > 0) - (units_ < 0); }
  constexpr Decimal abs() const { return units_ < 0 ? -*this : *this; }
  /// The whole part, cut towards zero.
  constexpr qint64 toInt() const { return units_ / unitsPerOne; }
  constexpr double toDouble() const { return double(units_) / unitsPerOne; }
  Decimal rounded(int places = 2) const;
  Decimal truncated(int places = 0) const;
  /// With a point and exactly that many places; without places, as many as the number needs.
  QString toString(int places = -1) const;

  constexpr Decimal operator-() const { return fromUnits(-units_); }
  friend constexpr Decimal operator+(Decimal a, Decimal b) { return fromUnits(checked(Wide(a.units_) + b.units_)); }
  friend constexpr Decimal operator-(Decimal a, Decimal b) { return a + -b; }
  friend constexpr Decimal operator*(Decimal a, Decimal b) { return quotient(Wide(a.units_) * b.units_, unitsPerOne); }
  friend constexpr Decimal operator/(Decimal a, Decimal b) { return quotient(Wide(a.units_) * unitsPerOne, b.units_); }
  constexpr Decimal& operator+=(Decimal other) { return *this = *this + other; }
  constexpr Decimal& operator-=(Decimal other) { return *this = *this - other; }
  constexpr Decimal& operator*=(Decimal other) { return *this = *this * other; }
  constexpr Decimal& operator/=(Decimal other) { return *this = *this / other; }
  friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

 private:
  using Wide = __int128;

  [[noreturn]] static void throwOverflow();
  [[noreturn]] static void throwDivisionByZero();

  static constexpr qint64 checked(Wide units) {
    if (units > INT64_MAX || units < -INT64_MAX) throwOverflow();
    return qint64(units);
  }
  static constexpr Decimal quotient(Wide dividend, Wide divisor) {
    if (divisor == 0) throwDivisionByZero();
    const Wide half = (divisor < 0 ? -divisor : divisor) / 2;
    return fromUnits(checked((dividend < 0 ? dividend - half : dividend + half) / divisor));
  }

  qint64 units_ = 0;
};

consteval Decimal operator""_dec(const char* digits) {
  qint64 units = 0;
  qint64 weight = 0;
  for (; *digits; ++digits) {
    if (*digits == '.') {
      weight = Decimal::unitsPerOne;
    } else if (weight == 0) {
      units = units * 10 + (*digits - '0') * Decimal::unitsPerOne;
    } else {
      weight /= 10;
      units += (*digits - '0') * weight;
    }
  }
  return Decimal::fromUnits(units);
}
