#pragma once

#include "data/session.h"

namespace launcher {

/// For the installations listed in `CrmAboExportNumbers`: writes the branch's subscriptions into the month's file for
/// the maker's customer register, unless that exists. The month is that of the day 15 days ahead.
void crmaufbereit(const Session& session);

}  // namespace launcher
