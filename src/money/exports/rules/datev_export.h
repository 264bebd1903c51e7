#pragma once

#include "money/exports/rules/summary_export.h"

namespace money {

/// The cash bookings of register 1 of the workstation's branch, day by day, in the columns of a DATEV import and with a
/// table copy. `named` only decides the name of the file, which is answered.
QString datevexport_voskam(Session& session, const Fibu& job, Summary named);

}  // namespace money
