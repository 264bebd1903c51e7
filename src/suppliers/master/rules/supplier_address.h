#pragma once

#include <optional>

#include "data/tables/suppliers/firmen.h"
#include "reports/report_data.h"

namespace suppliers {

/// The supplier as what the shop sends it is addressed: its row, for the layout `supplier_address`, or only the
/// name when the supplier has no row.
ReportData supplierAddress(const std::optional<Row<Firmen>>& firm, const QString& name);

}  // namespace suppliers
