#pragma once

#include "core/decimal.h"

// Shorthand for a power whose sign goes without saying, such as an addition. It is not that of `chrformat`.

enum class PlusMinus { Plus, Minus };

/// A number that is too large for a power lacks its point: 35 is 3.5, 125 is 1.25 and 75 is 0.75.
Decimal formatdioptrienvalue(Decimal typed, PlusMinus sign);
/// "22" is "+2.25", "125" is "+1.25". A text that has its own sign keeps it; one that is not above 0 is not completed.
QString formatdioptrienvalue(const QString& typed, PlusMinus sign);
