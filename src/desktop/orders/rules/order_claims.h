#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"

namespace desktop {

/// The order's claims against insurers, the newest first.
Rows<KaAb> locateforkk(const Session& session, qint64 lf_nr);
/// Whether a claim has all that its billing needs.
bool checkkkfields(const Row<KaAb>& claim);
/// What it lacks for its billing, as the claim window names it; empty when nothing.
QStringList missingClaimFields(const Row<KaAb>& claim);

}  // namespace desktop
