#pragma once

#include "core/decimal.h"

// Numbers as the shop reads and writes them.

/// The shop's decimal separator, set from the setting PointToChar; a comma until then.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);

/// "1234,50".
QString formatNumber(Decimal value, int places = 2);
/// "+1,25", "-0,50" and "0,00", as dioptres are written.
QString formatSigned(Decimal value, int places = 2);
/// "1.234,50": amounts wherever they are shown, in lists and sums alike. With no places, "12.000".
QString formatMoney(Decimal value, int places = 2);
/// Right-aligned in `width` characters. Decimals are dropped to make it fit; a number that is still too wide shows as
/// asterisks.
QString formatFixed(Decimal value, int width, int places = 0, QChar separator = decimalSeparator());
/// The numbers of a text, such as a radius typed as "8.60" or a power "+1.25 T", with the shop's separator.
QString withShopSeparator(const QString& text);
/// "007" for 7 in three digits.
QString zeroPadded(qint64 value, int digits);
/// The number that a text begins with, after blanks and with either separator; 0 when there is none.
Decimal leadingNumber(QStringView text);
