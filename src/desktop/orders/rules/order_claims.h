#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"
#include "money/insurers/rules/order_claims.h"

namespace desktop {

/// The order's claims against insurers, the newest first.
Rows<KaAb> locateforkk(const Session& session, qint64 lf_nr);
/// A claim's completeness is the billing's rule.
using money::checkkkfields;
using money::missingClaimFields;

}  // namespace desktop
