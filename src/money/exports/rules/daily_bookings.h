#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

// The firm VANTERO books the takings of one branch day by day. Each export answers its file and tells `progress` the
// share of the days that is done, in percent.

QString exportbmdvantero(const Session& session, const Fibu& job, const std::function<void(int)>& progress);
/// Without the cash book, and without translating the account of the card takings.
QString exportdata_vantero(const Session& session, const Fibu& job, const std::function<void(int)>& progress);

}  // namespace money
