#pragma once

#include "staff/worktime/rules/statement.h"
#include "staff/worktime/rules/time_clock.h"

namespace staff {

/// Prints or shows the working-time statement of the employee over the days. Asks the right "zeiterfass" unless the
/// window has already been granted it for the plan.
void printWorkingTimeStatement(const Session& session, const Clocker& employee, Period days, bool rightGranted);

}  // namespace staff
