#pragma once

#include "data/field.h"

namespace launcher {

/// The day views through which the arrows of a work list step.
enum class Due { Any, UpToToday, Today, Tomorrow, DayAfterTomorrow };

/// The last day that the view lists; today for Any.
QDate dayOf(Due due);
/// "bis Heute (Dienstag)".
QString captionOf(Due due);
Condition isDue(const FieldOf<QDate>& field, Due due);

}  // namespace launcher
