#pragma once

#include "data/row.h"
#include "data/tables/orders/side.h"

// The one-line summaries below a protocol. Those of refractions keep columns, for a font of fixed width.

namespace desktop {

enum class EyeLayout { LinePerEye = 1, OneLine };

/// From a row of `prtanpday` and of `prtnachk`.
QString fittingLine(const Record& visit, Side side);
QString repurchaseLine(const Record& repurchase, Side side);
/// One or two lines from a row of `prtrefday`.
QStringList refractionLines(const Record& entry, EyeLayout layout);
/// The label of a refraction, which names the columns of its lines.
QString refractionHeading(EyeLayout layout);

}  // namespace desktop
