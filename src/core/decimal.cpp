/*
 * Converts fixed-point numbers from and to doubles and text, and rounds them. A value is a count
 * of millionths, so rounding is integer arithmetic on a step: 10000 units for two places. Results
 * that might not fit pass through a range check that throws.
 */
#include "core/decimal.h"

#include <QRegularExpression>
#include <cmath>

#include "core/error.h"

namespace {

/// The millionths in one step of the last of `places` decimal places.
qint64 stepOf(int places) {
  qint64 step = 1;
  for (int place = places; place < Decimal::maxPlaces; ++place) step *= 10;
  return step;
}

}  // namespace

void Decimal::throwOverflow() { throw Error("Die Zahl ist zu groß."); }
void Decimal::throwDivisionByZero() { throw Error("Division durch Null."); }

Decimal Decimal::fromDouble(double value, int places) {
  const double units = std::round(value * unitsPerOne);
  // Written as a negation so that NaN is caught too; converting it or a number beyond 64 bits to
  // qint64 would be undefined.
  if (!(std::abs(units) < 9e18)) throwOverflow();
  // Rounding to millionths first repairs binary inexactness: 2.675, stored slightly lower, becomes
  // 2675000 units and then 2.68.
  return fromUnits(qint64(units)).rounded(places);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
  // Grouped as amounts are shown: "1.234,50", or "1,234.50" where the point separates the decimals.
  static const QRegularExpression grouped(R"(^[+-]?\d{1,3}(\.\d{3})+,\d*$)");
  static const QRegularExpression groupedByCommas(R"(^[+-]?\d{1,3}(,\d{3})+\.\d*$)");
  // Twelve whole digits at most, so that their millionths fit into 64 bits.
  static const QRegularExpression plain(R"(^([+-]?) *(\d{0,12})(?:[.,](\d*))?$)");
  QString number = text.trimmed().toString();
  // Points are dropped only when a decimal comma follows: "1.234,50" is 1234.5, but "1.234" stays
  // a little over one.
  if (grouped.match(number).hasMatch()) number.remove('.');
  if (groupedByCommas.match(number).hasMatch()) number.remove(',');
  const auto match = plain.match(number);
  const QString whole = match.captured(2);
  const QString fraction = match.captured(3);
  // Catches a failed match as well as a lone sign or separator.
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
  // Keeps seven decimals, the seventh only for rounding: "0,1234567" gives (1234567 + 5) / 10 =
  // 123457. The sign comes last, so negative numbers round away from zero too.
  const qint64 tenMillionths = fraction.leftJustified(maxPlaces + 1, '0', true).toLongLong();
  const Decimal value = fromUnits(whole.toLongLong() * unitsPerOne + (tenMillionths + 5) / 10);
  return match.captured(1) == "-" ? -value : value;
}

Decimal Decimal::rounded(int places) const {
  const qint64 step = stepOf(places);
  return fromUnits(checked(Wide(quotient(units_, step).units_) * step));
}

// The remainder has the sign of the number, so this cuts towards zero: -2.7 becomes -2.
Decimal Decimal::truncated(int places) const { return fromUnits(units_ - units_ % stepOf(places)); }

QString Decimal::toString(int places) const {
  const qint64 units = places < 0 ? units_ : rounded(places).units_;
  QString fraction = QString::number(std::abs(units) % unitsPerOne).rightJustified(maxPlaces, '0');
  if (places >= 0) {
    fraction = fraction.leftJustified(places, '0', true);
  } else {
    while (fraction.endsWith('0')) fraction.chop(1);
  }
  // The minus comes from the rounded units, since the whole part of -0.5 is 0 and would lose it;
  // -0.001 at two places is "0.00".
  const QString whole = (units < 0 ? "-" : "") + QString::number(std::abs(units) / unitsPerOne);
  return fraction.isEmpty() ? whole : whole + '.' + fraction;
}
