#pragma once

#include <QDate>
#include <QString>

#include "core/decimal.h"

// The texts that the refraction units and phoropters exchange with us: dates, the customer's gender, and the fixed
// number coding of the COM-port server's keys and value files.

namespace devices {

enum class DateOrder { MonthDayYear, DayMonthYear };
/// "03-12-2025" for 12 March 2025 as month-day-year; the empty text for the empty date.
QString deviceDate(const QDate& date, DateOrder order = DateOrder::MonthDayYear);
/// "m" for 1, "f" for 2, "o" otherwise.
QString genderLetter(int gesch);

/// A number in the fixed-width picture of digit positions "999.99": zero-filled, "-" in front when negative, "+" in
/// front with `trailingPositiveSign`, blanks for 0 with `spacesIfEmpty`, asterisks when the digits do not fit. The
/// point is always ".".
QString set_c_dpt(Decimal value, const QString& format, bool trailingPositiveSign, bool spacesIfEmpty);
/// A device's value text: blanks and "+" dropped, read with "." up to the first other character; 0 for none.
Decimal set_n_dpt(const QString& value);
/// The device's base letter for the first letter of our base direction: "I" in, "O" out, "U" up, "D" down.
QString set_base_direction(const QString& direction);
/// Our base direction ("IN", "AU", "OB", "UN") for the device's letter.
QString get_base_direction(const QString& direction);

/// The corneal radius in millimetres of a power in dioptres, with the keratometric index 1.3375; 0 for no power.
Decimal calcradiusfromdpt(Decimal dioptres);

}  // namespace devices

namespace devices {

/// "Male", "Female" or "Unknown": the gender code first, then the salutation's first letter ("H" or "F").
QString genderWord(int gesch, const QString& anrede);
/// "07.03.1961", or "07.03.61" with a two-digit year.
QString pointedDate(const QDate& date, bool fourDigitYear);

}  // namespace devices
