#pragma once

#include "data/session.h"
#include "data/tables/suppliers/lief_gl.h"

namespace optics {

/// The branch's order accesses to firms that supply spectacle lenses, by their running order number.
Rows<LiefGl> lensSuppliers(const Session& session);
/// The supplier's short name as order lines carry it.
QString supplierName(const Row<LiefGl>& access);

}  // namespace optics
