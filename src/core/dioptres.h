#pragma once

#include "core/decimal.h"

// How typed dioptres and curves are completed.

/// The codes of the setting DptGenau. Any other number there means no rounding.
enum class DioptreStep { Quarter = 4, Eighth = 8, Tenth = 10 };

/// The value on its step, or nothing when it fits none. The rule completes shorthand rather than rounding: in quarters
/// 1.2 means 1.25, but 1.3 is a slip of the finger. The odd eighths are 0.12, 0.37, 0.62 and 0.87.
std::optional<Decimal> onDioptreStep(Decimal value, DioptreStep step);
/// As a message names it: "in Schritten von 0,25".
QString dioptreStepText(DioptreStep step);

/// Completes a base curve or power that is typed as text and may carry a letter: "89" becomes "8,90". A number above
/// `tnMax` lacks its separator and is divided by `tnDivident`. With `tldpt` an ending ",2", ",5" or ",7" becomes its
/// quarter. Always ten characters, filled with blanks, as fixed-width files and labels take it.
QString chrformat(const QString& tcValue, Decimal tnMax, Decimal tnDivident, bool tlPlus, bool tldpt = false);
