#pragma once

#include "data/tables/suppliers/bestell.h"
#include "reports/report_data.h"

// What a lens order list tells the maker about each line: the lenses that are ordered, each with its powers, prisms,
// extras, tint, measures and the text for the fax, written as the shop writes them, and the frame's measures for both.

namespace suppliers {

/// "1,50 cm/m Basis 90°", and "1,50 mm Basis 90°" for a lens whose prisms are decentrations (code "D"); nothing for
/// an amount of 0.
QString prismText(Decimal amount, qint64 base, const QString& prismCode);

/// The rows of the list `rows` of the lens order layout: order, commission and date, the frame's measures
/// (`fassung`), and `sides`, one for each lens that is ordered, with its `details` as caption and text, and the same
/// in `columns`, each with its `entries`.
std::vector<ReportData> lensOrderRows(const Rows<Bestell>& lines);

}  // namespace suppliers
