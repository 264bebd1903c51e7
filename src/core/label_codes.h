#pragma once

#include "core/decimal.h"

// What price labels carry besides plain text.

/// A purchase price that staff can read and customers cannot: its whole euros, rounded, with the letters of
/// "BLICKPAUSE" for the digits 1 to 9 and 0. 47,60 is "CU". Empty without a price.
QString EkSchiffer(Decimal price);
/// An article number as an Interleaved 2 of 5 bar code needs it: its digits, with a leading 0 when their count is odd.
QString finterleav(const QString& articleNumber);
