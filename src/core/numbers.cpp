/*
 * Writes Decimal values as text and reads numbers out of text, around one separator shared by all
 * callers. The signed and money forms build on formatNumber, so a new separator shows from the
 * next call on.
 */
#include "core/numbers.h"

#include <QRegularExpression>

namespace {
QChar shopSeparator = ',';
}

QChar decimalSeparator() { return shopSeparator; }
void setDecimalSeparator(QChar separator) { shopSeparator = separator; }

QString formatNumber(Decimal value, int places) { return value.toString(places).replace('.', shopSeparator); }

QString formatSigned(Decimal value, int places) {
  // Rounded first, so that 0.004 at two places gets no plus.
  return (value.rounded(places) > 0 ? "+" : "") + formatNumber(value, places);
}

QString formatMoney(Decimal value, int places) {
  QString text = formatNumber(value, places);
  const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
  const qsizetype wholeEnd = places > 0 ? text.size() - places - 1 : text.size();
  // Goes from right to left, so that positions still to come stay valid: "-1234,50" gets its dot
  // at 2, "-123,50" none, as the sign is no digit.
  for (qsizetype at = wholeEnd - 3; at > firstDigit; at -= 3) text.insert(at, shopSeparator == '.' ? ',' : '.');
  return text;
}

QString formatFixed(Decimal value, int width, int places, QChar separator) {
  for (; places >= 0; --places) {
    QString text = value.toString(places);
    if (text.size() <= width) return text.replace('.', separator).rightJustified(width);
  }
  return QString(width, '*');
}

QString withShopSeparator(const QString& text) {
  // The look-behind lets a match begin only where a run of digits and separators begins.
  static const QRegularExpression separator(R"((?<![\d.,])(\d*)[.,](?=\d))");
  return QString(text).replace(separator, QString("\\1") + shopSeparator);
}

QString zeroPadded(qint64 value, int digits) { return QString("%1").arg(value, digits, 10, QChar('0')); }

Decimal leadingNumber(QStringView text) {
  static const QRegularExpression number(R"(^\s*[+-]?\d*([.,]\d+)?)");
  return Decimal::parse(number.match(text.toString()).captured()).value_or(0);
}
